// VXDetect on Windows: the decision logic over the Win32 services.
#include "detector/detector.h"
#include "detector/win32/win32_services.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    vx::Win32Services services(instance);
    // The whole command line, program name included, as the switch parser expects.
    return vx::run(services, GetCommandLineA());
}
