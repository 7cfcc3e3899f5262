// The floor of the start-up benchmark: a Qt Widgets window with the same kinds and number of
// controls as the calculator (buttons, labels, two line edits, a group box with two radio
// buttons, framed panels, tool buttons with icons), built the plainest way: default font,
// default style, layouts, the style's own icons, no settings and no resources of its own.
// Typing goes to the second line edit, as it goes to the amount field in the calculator.
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    auto* column = new QVBoxLayout(&window);

    // 22 controls in all. A close button, a label, a line edit and its unit:
    auto* strip = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("Close"));
    QObject::connect(close, &QPushButton::clicked, &window, &QWidget::close);
    strip->addWidget(close);
    strip->addWidget(new QLabel(QStringLiteral("Rate:")));
    strip->addWidget(new QLineEdit(QStringLiteral("25.00")));
    strip->addWidget(new QLabel(QStringLiteral("%")));
    column->addLayout(strip);

    // a framed panel with a label, a line edit, a button and a group box with two radio buttons:
    auto* inputPanel = new QFrame;
    inputPanel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* inputs = new QGridLayout(inputPanel);
    inputs->addWidget(new QLabel(QStringLiteral("Amount:")), 0, 0);
    auto* amount = new QLineEdit(QStringLiteral("0.00"));
    inputs->addWidget(amount, 0, 1);
    inputs->addWidget(new QPushButton(QStringLiteral("Calculate")), 1, 1);
    auto* group = new QGroupBox(QStringLiteral("Mode"));
    auto* radios = new QVBoxLayout(group);
    auto* first = new QRadioButton(QStringLiteral("including"));
    first->setChecked(true);
    radios->addWidget(first);
    radios->addWidget(new QRadioButton(QStringLiteral("excluding")));
    inputs->addWidget(group, 0, 2, 2, 1);
    column->addWidget(inputPanel);

    // a framed panel with three rows of a caption, a value and a tool button with an icon:
    auto* resultPanel = new QFrame;
    resultPanel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* results = new QGridLayout(resultPanel);
    const QIcon icon = window.style()->standardIcon(QStyle::SP_FileIcon);
    for (int row = 0; row < 3; ++row) {
        results->addWidget(new QLabel(QStringLiteral("Result %1").arg(row + 1)), row, 0);
        results->addWidget(new QLabel(QStringLiteral("0.00")), row, 1);
        auto* copy = new QToolButton;
        copy->setIcon(icon);
        copy->setAutoRaise(true);
        copy->setToolTip(QStringLiteral("Copy"));
        results->addWidget(copy, row, 2);
    }
    column->addWidget(resultPanel);

    // and a flat text button.
    auto* link = new QToolButton;
    link->setText(QStringLiteral("example.org"));
    link->setAutoRaise(true);
    column->addWidget(link);

    amount->setFocus();
    window.show();
    return app.exec();
}
