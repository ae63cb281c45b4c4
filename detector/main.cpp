// VXDetect with its Qt dialog.
#include "detector/VXDETECT.h"
#include "detector/linux_services.h"

int main(int argc, char** argv) {
    // Taken before the toolkit sees the arguments, as the process received them.
    const std::string commandLine = vx::joinCommandLine(argc, argv);
    const vx::LinuxConfig config = vx::LinuxConfig::fromEnvironment(vx::programFolder());
    vx::QtDialogBackend dialogs(config, vx::warnOnStandardError, argc, argv);
    return vx::runWithBackend(config, dialogs, commandLine);
}
