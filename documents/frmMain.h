#pragma once
// The report window: a multiple-document frame captioned "EDIT" in which the
// calculators' reports are read, saved, printed and copied.  Each opening of
// the frame creates a document and loads the report file "OUTPUT" into it;
// showing an open frame only brings it to the front.
#include <QMainWindow>
#include <cstdint>

#include "documents/rich_text_qt.h"
#include "platform/screen_registry.h"
#include "platform/written_report.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class frmDocument;
namespace Ui {
class frmMain;
}

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(curve::ScreenRegistry& screens);
    ~frmMain() override;

    // The calculators' way in: the opening steps when the frame is not open
    // yet, then the frame in front.  Writes nothing.
    void showWindow();
    // A report a calculator has just written, in a new document captioned
    // with the file's name and what wrote it ("OUTPUT (transition T-1, 08:41)"),
    // the frame opened first when it is not open; a document that already
    // shows this very report comes to the front instead.
    void showReport(const curve::WrittenReport& report);

    // The document that menu commands act on, or nullptr.
    frmDocument* ActiveForm() const;
    // The same with its whole text: a document still being filled in is
    // completed first, so that what is saved, printed or copied is all of it.
    frmDocument* wholeActiveForm() const;
    QList<frmDocument*> documents() const;
    QMdiArea* mdiArea() const;

    // Documents created in this run, closed frames included.
    static std::int32_t documentCounter();

    // The menu commands.
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFilePageSetup_Click();
    void mnuFilePrint_Click();
    void mnuFileExit_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditPasteSpecial_Click();
    void mnuWindowNewWindow_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuWindowArrangeIcons_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MDIForm_Load();
    void placeFrame();
    void sizeForReports();
    void fillArea(frmDocument* document);
    void showActivePath();
    void toFront();
    void paste(curve::rtf::PasteAs as);
    frmDocument* LoadNewDoc();
    bool loadInto(frmDocument* document, const QString& path);
    bool saveTo(frmDocument* document, const QString& path);
    void tile(Qt::Orientation stacking);
    void fillWindowList();
    void showClock();
    double dotsPerInch() const;

    curve::ScreenRegistry& screens_;
    Ui::frmMain* ui;
    QLabel* statusPanel_;
    QLabel* datePanel_;
    QLabel* timePanel_;
    QTimer* clock_;
    QList<QAction*> windowList_;
    bool opened_ = false;
};
