#pragma once

#include "admincommand.h"

// Every command of the tool, one function each (see admincommand.h on adding one).
namespace Admin {

Command initCommand();
Command addGuardCommand();

// In the order `jagawisma-admin --help` lists them.
const std::vector<Command>& commands();

} // namespace Admin
