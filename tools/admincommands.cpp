#include "admincommands.h"

namespace Admin {

const std::vector<Command>& commands() {
    static const std::vector<Command> all{
        initCommand(),
        addGuardCommand(),
    };
    return all;
}

} // namespace Admin
