#pragma once
// The main menu: the start-up screen, with the picture, the animated title
// letters, the six menu buttons (hidden until a login succeeds) and the hot
// spot that opens the databank password prompt.
#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <future>

#include "platform/screen_registry.h"

class QLabel;
class QPushButton;
class QTimer;
namespace Ui {
class MAINFORM;
}

class MAINFORM : public QWidget {
    Q_OBJECT
public:
    explicit MAINFORM(curve::ScreenRegistry& screens);
    ~MAINFORM() override;

    // Start-up: puts up the login screen and pauses 2 seconds.  Kept out of the
    // constructor because the login screen reaches back to this screen.
    void Form_Load();

    // The login screen hides the four buttons that start visible.
    void hideMenuButtons();
    // A successful login: all six buttons shown, for the rest of the run.
    void unlockMenu();
    bool menuLocked() const { return locked_; }

    // Empty until the picture is drawn (drawPictureAfterShowing).
    const QImage& picture() const { return picture_; }
    std::int16_t titleCounter() const { return counter_; }

    std::array<QLabel*, 8> Label1{};

    // The 800 x 600 illustration behind the controls.
    static QImage drawPicture();
    // The program's start-up: menus made from now on go up without their
    // picture, which is drawn on another thread once the first windows are up
    // and shown when it is there (a painting on an image, which Qt allows on
    // any thread).  Otherwise the menu draws it when it is made.
    static void drawPictureAfterShowing(bool after = true);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Command1_Click();
    void Command2_Click();
    void cmdtl_Click();
    void Command5_Click();
    void Command6_Click();
    void Command4_Click();
    void Label2_DblClick();
    void Timer1_Timer();
    void fitToScreenKeepingPicture();
    void drawPictureMeanwhile();

    curve::ScreenRegistry& screens_;
    Ui::MAINFORM* ui;
    QTimer* Timer1;
    QImage picture_;
    QLabel* pictureLabel_ = nullptr;
    std::future<QImage> pictureDrawing_;
    bool locked_ = true;
    std::int16_t counter_ = 0;
};
