// The dialog (template 101 of the resource library, window class "VXDETECT")
// and the message box.  Builds with VXDETECT_TEST_HOOKS defined also answer
// them from the script named by VXDETECT_DIALOG_SCRIPT and record what they
// showed in VXDETECT_DIALOG_RECORD; release builds carry none of that.
#include "detector/detector.h"
#include "detector/win32/win32_services.h"

#ifdef VXDETECT_TEST_HOOKS
#include "detector/dialog_script.h"
#include <cstdlib>
#endif

namespace vx {

namespace {

constexpr const char* kDialogClass = "VXDETECT";
constexpr int kFieldId = 1000;
constexpr int kCheckBoxId = 1001;
constexpr int kProgramIconId = 102;

struct DialogState {
    const DialogSetup* setup = nullptr;
    int dontShowWarning = 0;
#ifdef VXDETECT_TEST_HOOKS
    DialogScript script;
    ShownDialog shown;
#endif
};

#ifdef VXDETECT_TEST_HOOKS
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string windowText(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    int length = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
}

// What the dialog shows once set up, then the script's answer, given the way a
// user would: a click on the check box when it must change, then OK or close.
void answerFromScript(HWND dialog, DialogState& state) {
    ShownDialog& shown = state.shown;
    shown.caption = windowText(dialog);
    shown.checkboxText = windowText(GetDlgItem(dialog, kCheckBoxId));
    shown.checked = IsDlgButtonChecked(dialog, kCheckBoxId) == BST_CHECKED;
    shown.text = windowText(GetDlgItem(dialog, kFieldId));
    RECT rect{};
    GetWindowRect(dialog, &rect);
    shown.left = rect.left;
    shown.top = rect.top;
    shown.width = rect.right - rect.left;
    shown.height = rect.bottom - rect.top;
    if (state.script.check && *state.script.check != shown.checked) {
        PostMessageA(GetDlgItem(dialog, kCheckBoxId), BM_CLICK, 0, 0);
    }
    if (state.script.close) {
        PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
}

void recordDialog(DialogState& state, bool closed) {
    const std::string record = environment("VXDETECT_DIALOG_RECORD");
    if (record.empty()) {
        return;
    }
    state.shown.button = closed ? "close" : "ok";
    state.shown.result = state.dontShowWarning;
    try {
        appendDialogRecord(record, state.shown);
    } catch (const std::exception&) {
        // A test that wanted the record finds it missing.
    }
}

// The message box is answered as soon as it is activated; its title and the
// text it shows are recorded.
HHOOK messageBoxHook = nullptr;

bool messageBoxAnswered = false;

LRESULT CALLBACK answerMessageBox(int code, WPARAM wParam, LPARAM lParam) {
    // Only the first activation: the box is activated again while it closes.
    if (code == HCBT_ACTIVATE && !messageBoxAnswered) {
        messageBoxAnswered = true;
        HWND box = reinterpret_cast<HWND>(wParam);
        const std::string record = environment("VXDETECT_DIALOG_RECORD");
        if (!record.empty()) {
            try {
                // 0xFFFF: the message box's text control.
                appendMessageBoxRecord(record, windowText(box),
                                       windowText(GetDlgItem(box, 0xFFFF)));
            } catch (const std::exception&) {
            }
        }
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    return CallNextHookEx(messageBoxHook, code, wParam, lParam);
}
#endif

void appendToField(HWND dialog, const std::string& text) {
    SendDlgItemMessageA(dialog, kFieldId, EM_REPLACESEL, FALSE,
                        reinterpret_cast<LPARAM>(text.c_str()));
}

void setUp(HWND dialog, const DialogSetup& setup) {
    CheckDlgButton(dialog, kCheckBoxId, setup.checked ? BST_CHECKED : BST_UNCHECKED);
    if (setup.message) {
        SendDlgItemMessageA(dialog, kFieldId, WM_SETTEXT, 0,
                            reinterpret_cast<LPARAM>(setup.message->c_str()));
    }
    const int end = GetWindowTextLengthA(GetDlgItem(dialog, kFieldId));
    SendDlgItemMessageA(dialog, kFieldId, EM_SETSEL, static_cast<WPARAM>(end),
                        static_cast<LPARAM>(end));
    for (const std::string& line : setup.detailLines) {
        appendToField(dialog, line);
        appendToField(dialog, "\r\n");
        SendDlgItemMessageA(dialog, kFieldId, EM_SCROLLCARET, 0, 0);
    }
    RECT rect{};
    GetWindowRect(dialog, &rect);
    const Point at = centredPosition(setup.screenWidth, setup.screenHeight, rect.right - rect.left,
                                     rect.bottom - rect.top);
    SetWindowPos(dialog, nullptr, at.left, at.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        auto* state = reinterpret_cast<DialogState*>(lParam);
        setUp(dialog, *state->setup);
#ifdef VXDETECT_TEST_HOOKS
        if (!environment("VXDETECT_DIALOG_SCRIPT").empty()) {
            answerFromScript(dialog, *state);
        }
#endif
        // OK takes the focus: the field would otherwise show all its text selected.
        SetFocus(GetDlgItem(dialog, IDOK));
        return FALSE;
    }
    case WM_COMMAND: {
        const WORD command = LOWORD(wParam);
        // IDCANCEL is what the close command (frame button, Alt+F4, Esc) arrives as.
        if (command == IDOK || command == IDCANCEL) {
            auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
            state->dontShowWarning = IsDlgButtonChecked(dialog, kCheckBoxId) == BST_CHECKED ? 1 : 0;
#ifdef VXDETECT_TEST_HOOKS
            if (!environment("VXDETECT_DIALOG_SCRIPT").empty()) {
                recordDialog(*state, command == IDCANCEL);
            }
#endif
            EndDialog(dialog, command);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

HMODULE moduleOf(const ResourceLibrary* library) {
    auto* win32 = dynamic_cast<const Win32ResourceLibrary*>(library);
    return win32 != nullptr ? win32->module() : nullptr;
}

} // namespace

bool Win32Services::registerDialogClass(const ResourceLibrary* owner) {
    WNDCLASSA system{};
    if (!GetClassInfoA(nullptr, "#32770", &system)) {
        return false;
    }
    WNDCLASSEXA copy{};
    copy.cbSize = sizeof copy;
    // Global, so that the dialog template of the library finds it by name.
    copy.style = system.style | CS_GLOBALCLASS;
    copy.lpfnWndProc = system.lpfnWndProc;
    copy.cbClsExtra = system.cbClsExtra;
    copy.cbWndExtra = system.cbWndExtra;
    copy.hInstance = moduleOf(owner);
    copy.hCursor = system.hCursor;
    copy.hbrBackground = system.hbrBackground;
    copy.lpszMenuName = system.lpszMenuName;
    copy.lpszClassName = kDialogClass;
    copy.hIcon = static_cast<HICON>(LoadImageA(program_, MAKEINTRESOURCEA(kProgramIconId),
                                               IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                               GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    copy.hIconSm = static_cast<HICON>(LoadImageA(program_, MAKEINTRESOURCEA(kProgramIconId),
                                                 IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    return RegisterClassExA(&copy) != 0;
}

DialogOutcome Win32Services::runDialog(const ResourceLibrary* library, int templateId,
                                       const DialogSetup& setup) {
    DialogState state;
    state.setup = &setup;
#ifdef VXDETECT_TEST_HOOKS
    const std::string script = environment("VXDETECT_DIALOG_SCRIPT");
    if (!script.empty()) {
        try {
            state.script = loadDialogScript(script);
        } catch (const ScriptFormatError&) {
            return {};
        }
    }
#endif
    // Without the library the program's own module is searched, and it holds
    // no dialog template: the dialog cannot be created.
    const INT_PTR ended = DialogBoxParamA(moduleOf(library), MAKEINTRESOURCEA(templateId), nullptr,
                                          dialogProcedure, reinterpret_cast<LPARAM>(&state));
    if (ended == -1 || ended == 0) {
        return {};
    }
    return {true, state.dontShowWarning};
}

void Win32Services::warningBox(const std::string& text, const std::string& title) {
#ifdef VXDETECT_TEST_HOOKS
    if (!environment("VXDETECT_DIALOG_SCRIPT").empty()) {
        messageBoxHook = SetWindowsHookExA(WH_CBT, answerMessageBox, nullptr, GetCurrentThreadId());
    }
#endif
    MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
#ifdef VXDETECT_TEST_HOOKS
    if (messageBoxHook != nullptr) {
        UnhookWindowsHookEx(messageBoxHook);
        messageBoxHook = nullptr;
    }
#endif
}

} // namespace vx
