#pragma once
// The standards editor: its boxes show the route standards table of the run
// (the shell's StandardsModel) and every edit goes straight into it, so the
// calculators read what the boxes hold without this screen being open.
#include <QWidget>
#include <array>

#include "platform/screen_registry.h"
#include "standards/standards.h"

class QLineEdit;
namespace Ui {
class Form1;
}

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(curve::ScreenRegistry& screens);
    ~Form1() override;

    // The table as the boxes now hold it, and the other way round (which
    // changes the table of the run too).
    curve::RouteStandards table() const;
    void setTable(const curve::RouteStandards& table);

    // The box of a table entry ("Text3" index 1, "Text14" without index).
    QLineEdit* box(const curve::StandardsBox& which) const;

    void LOADFROMFILE();

    // The control arrays, index 0 broad gauge and index 1 metre gauge.
    std::array<QLineEdit*, 2> Text1{}, Text2{}, Text3{}, Text4{}, Text5{}, Text7{}, Text8{},
        Text9{}, Text10{}, Text11{}, Text12{}, Text13{};
    QLineEdit* Text14 = nullptr;
    QLineEdit* Text15 = nullptr;
    QLineEdit* Text16 = nullptr;

private:
    void Command3_Click();
    void Command4_Click();
    void Command1_Click();
    void Command2_Click();
    void Command5_Click();
    void Command6_Click();

    // Every column box paired with the table entry it holds.
    template <class F> void forEachColumn(F&& f) const;

    curve::ScreenRegistry& screens_;
    Ui::Form1* ui;
};
