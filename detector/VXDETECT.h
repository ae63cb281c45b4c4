// The detector's dialog (template 101): the text field 1000, the check box
// 1001 ("do not show again") and OK (1), and the Qt backend that shows it.
#pragma once

#include "detector/linux_services.h"

#include <QDialog>
#include <QString>
#include <memory>

class QApplication;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class VXDETECT : public QDialog {
    Q_OBJECT
public:
    VXDETECT(const vx::DialogTemplate& dialog, const vx::DialogSetup& setup);

    // The check-box state taken when the dialog ended (0 or 1).
    int dontShowWarning() const { return dontShowWarning_; }
    // Field 1000 as the dialog procedure set it, CR LF and all.
    const std::string& fieldText() const { return fieldText_; }

    QPlainTextEdit* txt1000;
    QCheckBox* chk1001;
    QPushButton* cmd1;

public slots:
    void reject() override; // the close command

private:
    void cmd1_Click();
    void takeStateAndEnd();

    std::string fieldText_;
    int dontShowWarning_ = 0;
};

namespace vx {

class QtDialogBackend : public DialogBackend {
public:
    QtDialogBackend(const LinuxConfig& config, Warn warn, int& argc, char** argv);
    ~QtDialogBackend() override;

    bool available() override;
    DialogOutcome run(const DialogTemplate& dialog, const DialogSetup& setup) override;
    void warningBox(const std::string& text, const std::string& title) override;

private:
    bool scripted() const { return !config_.dialogScript.empty(); }
    bool ensureApplication();

    const LinuxConfig& config_;
    Warn warn_;
    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> application_;
};

// Whether a window can be put on a screen at all, so that the toolkit is
// never started where it would abort or wait for an invisible dialog.
bool displayUsable();

// The field text as a Qt text field shows it: CR CR LF and CR LF break the
// line, a stray CR shows nothing.
QString displayText(const std::string& fieldText);

} // namespace vx
