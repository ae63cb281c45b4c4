// VXDetect without a toolkit: the dialog is answered from a script only.  Used
// where Qt is not built (the sanitizer run) and by the end-to-end tests there.
#include "detector/linux_services.h"

int main(int argc, char** argv) {
    const std::string commandLine = vx::joinCommandLine(argc, argv);
    const vx::LinuxConfig config = vx::LinuxConfig::fromEnvironment(vx::programFolder());
    vx::HeadlessDialogBackend dialogs(config, vx::warnOnStandardError);
    return vx::runWithBackend(config, dialogs, commandLine);
}
