#pragma once

#include "admincommand.h"

// Every command of the tool, one function each (see admincommand.h on adding one).
namespace Admin {

Command initCommand();
Command addGuardCommand();
Command upgradeCommand();
Command importMdbCommand();
Command verifyCommand();
Command logCommand();
Command checkCommand();
Command backupCommand();
Command restoreCommand();
Command reportCommand();
Command exportCommand();

// In the order `jagawisma-admin --help` lists them.
const std::vector<Command>& commands();

} // namespace Admin
