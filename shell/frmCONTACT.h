#pragma once
// The contact screen: three rows of who to write to, from the credits.
#include <QWidget>
#include <array>

#include "platform/screen_registry.h"

class QLabel;
namespace Ui {
class frmCONTACT;
}

class frmCONTACT : public QWidget {
    Q_OBJECT
public:
    explicit frmCONTACT(curve::ScreenRegistry& screens);
    ~frmCONTACT() override;

    std::array<QLabel*, 3> Label1{}; // names
    std::array<QLabel*, 3> Label2{}; // the line under each name
    std::array<QLabel*, 3> Label3{}; // "Email:- " and the address

private:
    void Command1_Click();
    void Command2_Click();

    curve::ScreenRegistry& screens_;
    Ui::frmCONTACT* ui;
};
