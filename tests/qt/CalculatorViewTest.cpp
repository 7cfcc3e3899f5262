// The window as built: its 22 controls, their geometry in units, the start values, the
// decimal alignment of the entry fields, the frame and what a screen reader is told.
#include "qt/CalculatorView.h"
#include "QtHarness.h"
#include "QtPrinters.h"
#include "qt/DecimalLineEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tarvello;

namespace {

// The window as the program builds it: the view, shown through its surface by the window.
class CalculatorViewTest : public ::testing::Test, protected tarvello::test::QtHarness {
protected:
    template <typename T = QWidget>
    T* find(const char* name)
    {
        return view.findChild<T*>(QString::fromUtf8(name));
    }
    // The middle of the text cursor, in the field's pixels.
    static int cursorX(QLineEdit* field)
    {
        return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    }
    // Pixels of a rectangle given in units.
    QRect pixels(int x, int y, int w, int h) const
    {
        const LayoutUnits& u = view.units();
        return {u.toPixelsX(x), u.toPixelsY(y), u.toPixelsX(w), u.toPixelsY(h)};
    }
};

} // namespace

TEST_F(CalculatorViewTest, ControlsByNameKindTextTooltipAndGeometry)
{
    enum Width { Fixed, Natural };
    struct Row {
        const char* name;
        const char* className;
        const char* text;
        const char* tooltip;
        int x, y, w, h; // units; w and h unused for natural sizes
        Width size;
    } const rows[] = {
        {"?BUTTON2", "QPushButton", "Lukk", "", 5, 4, 32, 18, Fixed},
        {"?MAVSATS:PROMPT", "QLabel", "MVA Sats:", "", 55, 8, 0, 0, Natural},
        {"?MVASATS", "tarvello::DecimalLineEdit", "25.00", "", 106, 9, 35, 10, Fixed},
        {"?STRING6", "QLabel", "%", "", 145, 10, 0, 0, Natural},
        {"?BELOP:PROMPT", "QLabel", "Belop:", "", 10, 23, 0, 0, Natural},
        {"?BELOP", "tarvello::DecimalLineEdit", "0,00", "", 39, 23, 60, 10, Fixed},
        {"?BUTTON1", "QPushButton", "Regn ut", "", 38, 39, 45, 14, Fixed},
        {"?PANEL1", "QFrame", "", "", 5, 68, 159, 42, Fixed},
        {"?STRING2", "QLabel", "Inkl. MVA.", "", 9, 98, 0, 0, Natural},
        {"?STRING7", "QLabel", "MVA.", "", 9, 85, 0, 0, Natural},
        {"?MVA", "QLabel", "                0,00", "", 46, 85, 0, 0, Natural},
        {"?BUTTON4", "QToolButton", "", "Kopier MVA til utklipstavlen", 124, 82, 17, 14, Fixed},
        {"?INKLMVA", "QLabel", "                0,00", "", 46, 98, 0, 0, Natural},
        {"?BUTTON5", "QToolButton", "", "Kopier beløp ink.MVA. til utklipstavlen.", 124, 94, 17, 14,
         Fixed},
        {"?STRING4", "QLabel", "Eksl. MVA.", "", 9, 74, 0, 0, Natural},
        {"?EKSLMVA", "QLabel", "                0,00", "", 46, 74, 0, 0, Natural},
        {"?BUTTON3", "QToolButton", "", "Kopier beløp eksl.MVA til utklipstavlen", 124, 70, 17, 14,
         Fixed},
        {"?PANEL2", "QFrame", "", "", 5, 10, 159, 52, Fixed},
        {"?MVAVALG", "QGroupBox", "Velg mva", "", 108, 14, 51, 36, Fixed},
        {"?MVAVALG:RADIO1", "QRadioButton", "inkl.MVA.", "", 112 - 108, 24 - 14, 43, 10, Fixed},
        {"?MVAVALG:RADIO2", "QRadioButton", "eksl.MVA.", "", 112 - 108, 36 - 14, 43, 10, Fixed},
        {"?BUTTON6", "QToolButton", "© 2026 Tarvello – tarvello.no", "", 5, 115, 159, 14, Fixed},
    };
    ASSERT_EQ(std::size(rows), kControls.size());
    const QString windowFamily = QFontInfo(view.font()).family();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        QWidget* w = find(row.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(view.widget(static_cast<int>(i) + 1), w);
        EXPECT_STREQ(w->metaObject()->className(), row.className);

        QString text;
        if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            text = edit->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            text = group->title();
        EXPECT_EQ(text.toStdString(), row.text);
        EXPECT_EQ(w->toolTip().toStdString(), row.tooltip);

        const QFontInfo font(w->font());
        EXPECT_EQ(font.family(), windowFamily);
        EXPECT_EQ(font.bold(), i + 1 == kLinkButton);

        const QRect g = w->geometry();
        const QRect expected = pixels(row.x, row.y, row.w, row.h);
        EXPECT_EQ(g.topLeft(), expected.topLeft());
        if (row.size == Fixed && qobject_cast<QRadioButton*>(w)) {
            // At least its size; wider only as far as its text needs, inside its group.
            EXPECT_EQ(g.height(), expected.height());
            EXPECT_GE(g.width(), expected.width());
            EXPECT_LE(g.width(), std::max(expected.width(), w->sizeHint().width()));
            EXPECT_LE(g.right(), w->parentWidget()->contentsRect().right());
        } else if (row.size == Fixed) {
            EXPECT_EQ(g.size(), expected.size());
        } else {
            // A natural size is a whole number of units covering the content.
            const LayoutUnits& u = view.units();
            EXPECT_EQ(u.toPixelsX(u.fromPixelsX(g.width())), g.width());
            EXPECT_EQ(u.toPixelsY(u.fromPixelsY(g.height())), g.height());
            EXPECT_GE(g.height(), QFontMetrics(w->font()).height() + u.height / 4);
            EXPECT_GE(g.width(), QFontMetrics(w->font()).horizontalAdvance(text));
        }
    }
}

TEST_F(CalculatorViewTest, StripAndBodyPlacement)
{
    const LayoutUnits& u = view.units();
    EXPECT_EQ(view.size(), QSize(u.toPixelsX(169), u.toPixelsY(158)));
    EXPECT_EQ(view.strip()->geometry(), QRect(0, 0, u.toPixelsX(169), u.toPixelsY(25)));
    EXPECT_EQ(view.body()->geometry().top(), u.toPixelsY(25));
    EXPECT_EQ(view.widget(1)->parentWidget(), view.strip());
    EXPECT_EQ(view.widget(5)->parentWidget(), view.body());
    // Panels lie beneath every other control of the body.
    const QObjectList& children = view.body()->children();
    EXPECT_EQ(children.at(0), view.widget(18));
    EXPECT_EQ(children.at(1), view.widget(8));
}

TEST_F(CalculatorViewTest, StartValuesThroughThePictures)
{
    EXPECT_EQ(find<QLineEdit>("?MVASATS")->text(), "25.00");
    EXPECT_EQ(find<QLineEdit>("?BELOP")->text(), "0,00");
    for (const char* result : {"?MVA", "?INKLMVA", "?EKSLMVA"})
        EXPECT_EQ(find<QLabel>(result)->text(), QString(16, ' ') + "0,00") << result;
    EXPECT_TRUE(find<QRadioButton>("?MVAVALG:RADIO1")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("?MVAVALG:RADIO2")->isChecked());
    for (const char* result : {"?MVA", "?INKLMVA", "?EKSLMVA"})
        EXPECT_EQ(find<QLabel>(result)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(CalculatorViewTest, FocusPolicies)
{
    // The body's Tab stops take the focus by Tab and click; the strip's never by Tab.
    for (int number : kTabStops)
        EXPECT_EQ(view.widget(number)->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << number;
    for (int number : kTabStops)
        EXPECT_EQ(view.widget(number)->focusPolicy() & Qt::ClickFocus, Qt::ClickFocus) << number;
    EXPECT_EQ(view.widget(kCloseButton)->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(view.widget(kRateField)->focusPolicy(), Qt::ClickFocus);
    for (int number : {2, 4, 5, 8, 9, 10, 11, 13, 15, 16, 18, 19})
        EXPECT_EQ(view.widget(number)->focusPolicy(), Qt::NoFocus) << number;
}

TEST_F(CalculatorViewTest, FrameHasMinimizeButNoMaximize)
{
    const Qt::WindowFlags flags = view.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(view.windowTitle(), "Tarvello");
    EXPECT_FALSE(view.windowIcon().isNull());
}

TEST_F(CalculatorViewTest, ResizingMovesNoControl)
{
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    std::vector<QRect> before;
    for (const ControlDefinition& c : kControls)
        before.push_back(view.widget(c.number)->geometry());
    for (QSize size : {QSize(600, 500), QSize(120, 90), view.naturalClientSize()}) {
        view.resize(size);
        for (const ControlDefinition& c : kControls)
            EXPECT_EQ(view.widget(c.number)->geometry(),
                      before[static_cast<std::size_t>(c.number - 1)])
                << c.number;
        EXPECT_EQ(view.body()->size(),
                  QSize(size.width(), size.height() - view.units().toPixelsY(25)));
    }
}

TEST_F(CalculatorViewTest, EntryFieldsAlignOnTheDecimalSeparator)
{
    struct Case {
        const char* name;
        const char* field;
        const char* text;
        char separator;
    } const cases[] = {
        {"rate_start_value", "?MVASATS", "25.00", '.'},
        {"rate_negative", "?MVASATS", "-5.50", '.'},
        {"amount_zero", "?BELOP", "0,00", ','},
        {"amount_grouped", "?BELOP", "1.234,50", ','},
        {"amount_one_decimal_typed", "?BELOP", "12,5", ','},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* field = find<DecimalLineEdit>(c.field);
        field->setText(c.text);
        const int separator = static_cast<int>(QString(c.text).indexOf(QLatin1Char(c.separator)));
        const QRect inner = field->innerRect();
        // The separator begins 12 units in from the inner right edge.
        EXPECT_EQ(inner.x() + inner.width() - view.units().toPixelsX(12), field->separatorX());
        field->setCursorPosition(separator);
        EXPECT_NEAR(cursorX(field), field->separatorX(), 1);
    }

    // Without a separator the text ends where the separator would begin.
    auto* amount = find<DecimalLineEdit>("?BELOP");
    amount->setText("1234");
    amount->setCursorPosition(4);
    EXPECT_NEAR(cursorX(amount), amount->separatorX(), 1);

    // Too wide to align: the text starts 2 pixels from the inner left edge.
    amount->setText("1.234.567.890.123,45");
    amount->setCursorPosition(0);
    EXPECT_NEAR(cursorX(amount), amount->innerRect().x() + 2, 1);
}

TEST_F(CalculatorViewTest, LinkButtonIsBoldNavyOnALightPalette)
{
    auto* link = find<QToolButton>("?BUTTON6");
    EXPECT_TRUE(link->autoRaise());
    EXPECT_EQ(link->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
}

TEST(CalculatorViewPalette, LinkStaysReadableOnADarkPalette)
{
    const QPalette saved = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xff));
    QApplication::setPalette(dark);
    CalculatorView view;
    const QColor colour
        = view.findChild<QToolButton*>("?BUTTON6")->palette().color(QPalette::ButtonText);
    QApplication::setPalette(saved);
    EXPECT_EQ(colour, QColor(0x6c, 0xb4, 0xff));
}

TEST_F(CalculatorViewTest, FlatButtons)
{
    for (const char* name : {"?BUTTON4", "?BUTTON5", "?BUTTON3", "?BUTTON6"}) {
        auto* button = find<QToolButton>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->autoRaise()) << name;
    }
    for (const char* name : {"?BUTTON4", "?BUTTON5", "?BUTTON3"})
        EXPECT_FALSE(find<QToolButton>(name)->icon().isNull()) << name;
    EXPECT_FALSE(find<QPushButton>("?BUTTON1")->isFlat());
}

TEST_F(CalculatorViewTest, AccessibleNames)
{
    auto name = [](QWidget* w) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(name(find("?MVASATS")), "MVA Sats");
    EXPECT_EQ(name(find("?BELOP")), "Belop");
    EXPECT_EQ(name(find("?BUTTON4")), "Kopier MVA til utklipstavlen");
    EXPECT_EQ(name(find("?BUTTON5")), "Kopier beløp ink.MVA. til utklipstavlen.");
    EXPECT_EQ(name(find("?BUTTON3")), "Kopier beløp eksl.MVA til utklipstavlen");
    EXPECT_EQ(name(find("?BUTTON6")), "© 2026 Tarvello – tarvello.no");
    EXPECT_EQ(name(find("?BUTTON1")), "Regn ut");
    EXPECT_EQ(name(find("?MVA")), "MVA. 0,00");
    EXPECT_EQ(name(find("?INKLMVA")), "Inkl. MVA. 0,00");
    auto description = [](QWidget* w) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Description) : QString();
    };
    EXPECT_EQ(description(find("?BUTTON3")), "Eksl. MVA. 0,00");
    // The window is a frame with the caption as its name.
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), "Tarvello");
}

TEST_F(CalculatorViewTest, TabRingFollowsCreationOrder)
{
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.activateWindow();
    view.widget(kAmountField)->setFocus();
    std::vector<std::string> forward;
    for (std::size_t i = 0; i < kTabStops.size() + 1; ++i) {
        forward.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const std::vector<std::string> ring
        = {"?BELOP",          "?BUTTON1",        "?BUTTON4", "?BUTTON5", "?BUTTON3",
           "?MVAVALG:RADIO1", "?MVAVALG:RADIO2", "?BUTTON6", "?BELOP"};
    EXPECT_EQ(forward, ring);
    view.widget(kAmountField)->setFocus();
    std::vector<std::string> backward;
    for (std::size_t i = 0; i < kTabStops.size() + 1; ++i) {
        backward.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    EXPECT_EQ(backward, std::vector<std::string>(ring.rbegin(), ring.rend()));

    // From the rate field in the strip, Tab enters the body at its first stop and Shift+Tab
    // at its last.
    view.widget(kRateField)->setFocus();
    QTest::keyClick(view.widget(kRateField), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view.widget(kAmountField));
    view.widget(kRateField)->setFocus();
    QTest::keyClick(view.widget(kRateField), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), view.widget(kLinkButton));
}

TEST_F(CalculatorViewTest, OpensCentredNeverOffTheDesktop)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    view.placeCentred();
    const QPoint centre = view.geometry().center();
    EXPECT_NEAR(centre.x(), area.center().x(), 1);
    EXPECT_NEAR(centre.y(), area.center().y(), 1);

    // A window larger than the desktop keeps its top-left corner on it.
    view.resize(area.width() + 400, area.height() + 300);
    view.placeCentred();
    EXPECT_EQ(view.pos(), area.topLeft());
}
