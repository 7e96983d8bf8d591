/*
 * Builds the list of every command once, on the first call, from each command's function, and
 * hands back that same list afterwards.
 */
#include "admincommands.h"

namespace Admin {

const std::vector<Command>& commands() {
    static const std::vector<Command> all{
        initCommand(),    addGuardCommand(), upgradeCommand(), importMdbCommand(),
        verifyCommand(),  logCommand(),      checkCommand(),   backupCommand(),
        restoreCommand(), reportCommand(),   exportCommand(),
    };
    return all;
}

} // namespace Admin
