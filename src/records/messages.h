#pragma once

// The program's messages are kept in one file; forms and tests that know them by this name
// find them there.
#include "shell/messages.h"
