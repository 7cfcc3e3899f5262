// The window as built: its 22 controls, their geometry in units, the start values, the
// decimal alignment of the entry fields, the frame and what a screen reader is told.
#include "qt/CalculatorView.h"
#include "QtHarness.h"
#include "QtPrinters.h"
#include "qt/DecimalLineEdit.h"
#include "qt/FlatButton.h"
#include "qt/OptionGroup.h"
#include "qt/PaletteColours.h"
#include "window/Contrast.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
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
    // Fitted: the option group and its radio buttons, at least their table size and grown to
    // what the style needs (OptionsFitTheStyle).
    enum Width { Fixed, Natural, Fitted };
    // Texts as the toolkit holds them: "&" marks an access key.
    struct Row {
        const char* name;
        const char* className;
        const char* text;
        const char* tooltip;
        int x, y, w, h; // units; w and h unused for natural sizes
        Width size;
    } const rows[] = {
        {"?BUTTON2", "QPushButton", "&Lukk", "", 5, 4, 32, 18, Fixed},
        {"?MAVSATS:PROMPT", "QLabel", "MVA &Sats:", "", 55, 8, 0, 0, Natural},
        {"?MVASATS", "tarvello::DecimalLineEdit", "25.00", "", 106, 9, 35, 10, Fixed},
        {"?STRING6", "QLabel", "%", "", 145, 10, 0, 0, Natural},
        {"?BELOP:PROMPT", "QLabel", "&Belop:", "", 10, 23, 0, 0, Natural},
        {"?BELOP", "tarvello::DecimalLineEdit", "0,00", "", 39, 23, 60, 10, Fixed},
        {"?BUTTON1", "QPushButton", "&Regn ut", "", 38, 39, 45, 14, Fixed},
        {"?PANEL1", "tarvello::EtchedPanel", "", "", 5, 68, 159, 42, Fixed},
        {"?STRING2", "QLabel", "Inkl. MVA.", "", 9, 98, 0, 0, Natural},
        {"?STRING7", "QLabel", "MVA.", "", 9, 85, 0, 0, Natural},
        {"?MVA", "QLabel", "                0,00", "", 46, 85, 0, 0, Natural},
        {"?BUTTON4", "tarvello::FlatButton", "", "Kopier MVA til utklipstavlen", 124, 82, 17, 14,
         Fixed},
        {"?INKLMVA", "QLabel", "                0,00", "", 46, 98, 0, 0, Natural},
        {"?BUTTON5", "tarvello::FlatButton", "", "Kopier beløp ink.MVA. til utklipstavlen.", 124,
         94, 17, 14, Fixed},
        {"?STRING4", "QLabel", "Eksl. MVA.", "", 9, 74, 0, 0, Natural},
        {"?EKSLMVA", "QLabel", "                0,00", "", 46, 74, 0, 0, Natural},
        {"?BUTTON3", "tarvello::FlatButton", "", "Kopier beløp eksl.MVA til utklipstavlen", 124, 70,
         17, 14, Fixed},
        {"?PANEL2", "tarvello::EtchedPanel", "", "", 5, 10, 159, 52, Fixed},
        {"?MVAVALG", "tarvello::OptionGroup", "Velg mva", "", 108, 14, 51, 36, Fitted},
        {"?MVAVALG:RADIO1", "QRadioButton", "&inkl.MVA.", "", 112 - 108, 24 - 14, 43, 10, Fitted},
        {"?MVAVALG:RADIO2", "QRadioButton", "&eksl.MVA.", "", 112 - 108, 36 - 14, 43, 10, Fitted},
        {"?BUTTON6", "tarvello::FlatButton", "© 2026 Tarvello – tarvello.no", "", 5, 115, 159, 14,
         Fixed},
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
        if (row.size == Fitted) {
            EXPECT_GE(g.width(), expected.width());
            EXPECT_GE(g.height(), expected.height());
            if (qobject_cast<QRadioButton*>(w)) {
                EXPECT_EQ(g.x(), expected.x());
                EXPECT_GE(g.width(), w->sizeHint().width());
            } else {
                EXPECT_TRUE(g.contains(expected)) << "the group only grows";
            }
        } else if (row.size == Fixed) {
            EXPECT_EQ(g.topLeft(), expected.topLeft());
            EXPECT_EQ(g.size(), expected.size());
        } else {
            EXPECT_EQ(g.topLeft(), expected.topLeft());
            // A natural size is a whole number of units covering the content.
            const LayoutUnits& u = view.units();
            EXPECT_EQ(u.toPixelsX(u.fromPixelsX(g.width())), g.width());
            EXPECT_EQ(u.toPixelsY(u.fromPixelsY(g.height())), g.height());
            EXPECT_GE(g.height(), QFontMetrics(w->font()).height() + u.height / 4);
            // An access key's mark is not drawn.
            EXPECT_GE(g.width(),
                      QFontMetrics(w->font()).horizontalAdvance(text.remove(QLatin1Char('&'))));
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
    // Asked for a size smaller than the contents, the window keeps the contents' size.
    for (QSize size : {QSize(600, 500), QSize(120, 90), view.naturalClientSize()}) {
        view.resize(size);
        EXPECT_EQ(view.size(), size.expandedTo(view.naturalClientSize()));
        for (const ControlDefinition& c : kControls)
            EXPECT_EQ(view.widget(c.number)->geometry(),
                      before[static_cast<std::size_t>(c.number - 1)])
                << c.number;
        EXPECT_EQ(view.body()->size(),
                  QSize(view.width(), view.height() - view.units().toPixelsY(25)));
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

namespace {

// Palettes the window meets on desktops: dark ones whose "dark" is lighter than the window, whose
// highlight and link colours are too dark to read on it, or whose link colour reads well.
QPalette lightPalette()
{
    return QApplication::style()->standardPalette();
}

QPalette darkPalette(QColor link)
{
    QPalette p;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, QColor(0x22, 0x20, 0x20)},
        {QPalette::WindowText, Qt::white},
        {QPalette::Button, QColor(0x42, 0x42, 0x45)},
        {QPalette::ButtonText, Qt::white},
        {QPalette::Base, QColor(0x3d, 0x3d, 0x3d)},
        {QPalette::Text, Qt::white},
        {QPalette::Light, QColor(0x97, 0x97, 0x97)},
        {QPalette::Midlight, QColor(0x5e, 0x5c, 0x5b)},
        {QPalette::Dark, QColor(0x30, 0x2f, 0x2e)},
        {QPalette::Mid, QColor(0x4a, 0x49, 0x47)},
        {QPalette::Shadow, QColor(0xe7, 0xe4, 0xe0)},
        {QPalette::Highlight, QColor(0x12, 0x60, 0x8a)},
        {QPalette::HighlightedText, Qt::white},
        {QPalette::Link, link},
    };
    for (const auto& [role, colour] : roles)
        p.setColor(role, colour);
    return p;
}

Rgb rgbOf(const QColor& c)
{
    return {c.red(), c.green(), c.blue()};
}

// Sets the application's style (when given) and palette for one test; the test's views see
// them as a desktop's. Puts back the style and palette the tests run with.
class ApplicationLook {
public:
    explicit ApplicationLook(QStyle* style = nullptr)
        : m_style(QApplication::style()->name()), m_palette(QApplication::palette())
    {
        if (style != nullptr)
            QApplication::setStyle(style);
    }
    ~ApplicationLook()
    {
        if (QApplication::style()->name() != m_style)
            QApplication::setStyle(QStyleFactory::create(m_style));
        QApplication::setPalette(m_palette);
    }
    ApplicationLook(const ApplicationLook&) = delete;
    ApplicationLook& operator=(const ApplicationLook&) = delete;

private:
    QString m_style;
    QPalette m_palette;
};

// Fusion drawing no frames, as flat styles do: no plain frame, no group box, and a line edit
// as its background alone.
class FramelessStyle : public QProxyStyle {
public:
    FramelessStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelLineEdit)
            painter->fillRect(option->rect, option->palette.base());
        else if (element != PE_Frame && element != PE_FrameLineEdit && element != PE_FrameGroupBox)
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element != CE_ShapedFrame)
            QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        if (control != CC_GroupBox)
            QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
};

// Fusion with a radio button indicator as large as Adwaita's.
class LargeIndicatorStyle : public QProxyStyle {
public:
    LargeIndicatorStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight)
            return 22;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// The window as drawn, in its own pixels.
QImage pictureOf(QWidget& view)
{
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor pixelOf(QWidget& view, const QImage& picture, const QWidget* w, QPoint at)
{
    return picture.pixelColor(w->mapTo(&view, at));
}

} // namespace

TEST_F(CalculatorViewTest, LinkColourFollowsThePaletteLive)
{
    ApplicationLook look;
    // A palette change reaches the windows on the screen.
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto* link = find<FlatButton>("?BUTTON6");
    EXPECT_TRUE(link->isLink());
    struct Row {
        const char* name;
        QPalette palette;
        QColor colour;
    } const rows[] = {
        {"light_navy", lightPalette(), QColor(0, 0, 128)},
        {"dark_own_link_colour", darkPalette(QColor(0x6c, 0xb4, 0xff)), QColor(0x6c, 0xb4, 0xff)},
        {"dark_link_too_dark_light_blue", darkPalette(QColor(0x09, 0x86, 0xd3)),
         QColor(0x8a, 0xb4, 0xf8)},
        {"light_again_navy", lightPalette(), QColor(0, 0, 128)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // As a desktop's settings tool changes it: the windows take it from the event queue.
        QApplication::setPalette(row.palette);
        QApplication::processEvents();
        // Bold strokes are a few pixels wide: some of them are the text colour itself.
        const QImage picture = link->grab().toImage().convertToFormat(QImage::Format_RGB32);
        bool shown = false;
        for (int y = 0; y < picture.height() && !shown; ++y) {
            for (int x = 0; x < picture.width() && !shown; ++x)
                shown = picture.pixelColor(x, y) == row.colour;
        }
        EXPECT_TRUE(shown) << "no pixel of " << row.colour.name().toStdString();
        EXPECT_EQ(link->textColour(), row.colour);
        EXPECT_GE(contrastRatio(rgbOf(row.colour), rgbOf(row.palette.color(QPalette::Window))),
                  kReadableContrast);
    }
}

TEST_F(CalculatorViewTest, FocusMarkStandsOutOnLightAndDarkPalettes)
{
    ApplicationLook look;
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.activateWindow();
    struct Row {
        const char* name;
        QPalette palette;
    } const rows[] = {
        {"light", lightPalette()},
        {"dark_highlight_too_dark", darkPalette(QColor(0x09, 0x86, 0xd3))},
    };
    for (const Row& row : rows) {
        QApplication::setPalette(row.palette);
        QApplication::processEvents();
        for (const char* name : {"?BUTTON4", "?BUTTON5", "?BUTTON3", "?BUTTON6"}) {
            SCOPED_TRACE(std::string(row.name) + " " + name);
            auto* button = find<FlatButton>(name);
            button->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(button->hasFocus());
            const QImage picture = pictureOf(view);
            const QRect mark = button->focusMarkRect();
            for (QPoint at :
                 {QPoint(mark.center().x(), mark.top()), QPoint(mark.left(), mark.center().y())}) {
                const QColor colour = pixelOf(view, picture, button, at);
                EXPECT_GE(contrastRatio(rgbOf(colour), rgbOf(row.palette.color(QPalette::Window))),
                          3.0)
                    << colour.name().toStdString();
            }
        }
    }
}

TEST(CalculatorViewPalette, RefusalCueStandsOutOnLightAndDarkPalettes)
{
    struct Row {
        const char* name;
        QPalette palette;
    } const rows[] = {
        {"light", lightPalette()},
        {"dark", darkPalette(QColor(0x09, 0x86, 0xd3))},
        {"dark_blue_highlight", darkPalette(Qt::blue)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QColor cue = refusalColour(row.palette);
        for (QPalette::ColorRole background : {QPalette::Window, QPalette::Base, QPalette::Button})
            EXPECT_GE(contrastRatio(rgbOf(cue), rgbOf(row.palette.color(background))), 3.0)
                << cue.name().toStdString() << " on role " << background;
    }
}

TEST(CalculatorViewStyles, FramesShowWhereTheStyleDrawsNone)
{
    ApplicationLook look(new FramelessStyle);
    for (const QPalette& palette : {lightPalette(), darkPalette(Qt::blue)}) {
        QApplication::setPalette(palette);
        CalculatorView view;
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        const QColor window = palette.color(QPalette::Window);
        const QImage picture = pictureOf(view);
        SCOPED_TRACE(window.name().toStdString());
        // Both rings of the panels' and the group's etched lines, halfway down their left edge.
        for (const char* name : {"?PANEL1", "?PANEL2", "?MVAVALG"}) {
            const QWidget* w = view.findChild<QWidget*>(name);
            const int middle = w->height() * 2 / 3;
            EXPECT_NE(pixelOf(view, picture, w, {0, middle}), window) << name << " outer ring";
            EXPECT_NE(pixelOf(view, picture, w, {1, middle}), window) << name << " inner ring";
        }
        // The entry fields' border stands apart from the window and from the field.
        for (const char* name : {"?MVASATS", "?BELOP"}) {
            auto* field = view.findChild<DecimalLineEdit*>(name);
            EXPECT_FALSE(field->styleDrawsBorder()) << name;
            const QColor border = pixelOf(view, picture, field, {0, field->height() / 2});
            EXPECT_NE(border, window) << name;
            EXPECT_NE(border, palette.color(QPalette::Base)) << name;
        }
        // The refusal is drawn over that border.
        auto* amount = view.findChild<DecimalLineEdit*>("?BELOP");
        amount->showRefusal();
        EXPECT_EQ(pixelOf(view, pictureOf(view), amount, {1, amount->height() / 2}),
                  refusalColour(palette));
    }
}

TEST(CalculatorViewStyles, OptionsFitTheStyle)
{
    ApplicationLook look;
    CalculatorView view;
    struct Row {
        const char* name;
        QStyle* style;
    } const rows[] = {
        {"large_indicator", new LargeIndicatorStyle},
        {"fusion", QStyleFactory::create(QStringLiteral("Fusion"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Applied while the window is open, as a desktop's settings tool does.
        QApplication::setStyle(row.style);
        QApplication::processEvents();
        auto* group = view.findChild<OptionGroup*>("?MVAVALG");
        // The caption sits in the frame's top edge, its middle on the line.
        EXPECT_NEAR(group->captionRect().center().y(), group->frameRect().top(), 1);
        QRect before;
        for (const char* name : {"?MVAVALG:RADIO1", "?MVAVALG:RADIO2"}) {
            auto* radio = view.findChild<QRadioButton*>(name);
            const QRect r = radio->geometry();
            EXPECT_GE(r.width(), radio->sizeHint().width()) << name;
            EXPECT_GE(r.height(), radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight))
                << name;
            // Wholly inside the frame, below its top line, and clear of the one before.
            EXPECT_TRUE(group->optionsRect().contains(r)) << name;
            EXPECT_FALSE(r.intersects(before)) << name;
            before = r;
        }
        // The group stays inside its panel, clear of the amount field beside it.
        EXPECT_TRUE(view.findChild<QWidget*>("?PANEL2")->geometry().contains(group->geometry()));
        EXPECT_FALSE(group->geometry().intersects(view.findChild<QWidget*>("?BELOP")->geometry()));
    }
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
