// Real key presses, mouse clicks, focus changes and resizes on Qt's offscreen platform reach
// the window's behaviour (tested in full without a display in tests/window/), and the entry
// field keeps its typing limits; the desktop services, the placement store and the procedure
// registry are fakes that record what the window asked of them.
#include "QtHarness.h"
#include "QtPrinters.h"
#include "calc/FloatConversion.h"
#include "qt/DecimalLineEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tarvello;
using namespace tarvello::test;

namespace {

class CalculatorWindowTest : public ::testing::Test, protected QtHarness {
protected:
    void open()
    {
        window.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        settle();
    }
    // Lets queued work (completion after a change of focus) run.
    static void settle() { QCoreApplication::processEvents(); }

    QWidget* focus() const { return QApplication::focusWidget(); }
    DecimalLineEdit* amount() const { return view.lineEdit(kAmountField); }
    DecimalLineEdit* rate() const { return view.lineEdit(kRateField); }
    QString result(const char* name) const { return view.findChild<QLabel*>(name)->text(); }

    void type(const QString& text) { QTest::keyClicks(focus(), text); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focus(), key, modifiers);
        settle();
    }
    void click(int number)
    {
        QWidget* w = view.widget(number);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        settle();
    }
    bool amountFocusedAndSelected() const
    {
        return focus() == amount() && amount()->selectedText() == amount()->text();
    }
};

QString resultForm(const char* shown)
{
    return QString(20 - static_cast<int>(strlen(shown)), QLatin1Char(' ')) + shown;
}

} // namespace

TEST_F(CalculatorWindowTest, OpensWithFocusInTheAmountField)
{
    open();
    EXPECT_EQ(procedures.calls, std::vector<std::string>{"register Main"});
    EXPECT_EQ(placements.calls, std::vector<std::string>{"restore Main"});
    EXPECT_TRUE(amountFocusedAndSelected());
    EXPECT_EQ(rate()->text(), "25.00");
    EXPECT_EQ(amount()->text(), "0,00");
    EXPECT_EQ(result("?MVA"), resultForm("0,00"));
}

TEST_F(CalculatorWindowTest, WalkThroughTypeCalculateCopy)
{
    open();
    type("1.000");
    click(kCalculateButton);
    EXPECT_EQ(amount()->text(), "1.000,00");
    EXPECT_EQ(result("?EKSLMVA"), resultForm("800,00"));
    EXPECT_EQ(result("?MVA"), resultForm("200,00"));
    EXPECT_EQ(result("?INKLMVA"), resultForm("1.000,00"));
    EXPECT_TRUE(amountFocusedAndSelected());

    click(kCopyMvaButton);
    click(kCopyInklButton);
    click(kCopyEkslButton);
    EXPECT_EQ(desktop.clipboard, (std::vector<std::string>{"200", "1000", "800"}));
    EXPECT_TRUE(amountFocusedAndSelected());
    EXPECT_EQ(bells, 0);
}

TEST_F(CalculatorWindowTest, AmountExcludingVatWithEnter)
{
    open();
    click(21); // "eksl.MVA."
    EXPECT_EQ(fields.mvavalg, 2);
    amount()->setFocus();
    amount()->selectAll();
    type("1000");
    press(Qt::Key_Return); // completes the typing first, then calculates
    EXPECT_EQ(amount()->text(), "1.000,00");
    EXPECT_EQ(result("?INKLMVA"), resultForm("1.250,00"));
    EXPECT_EQ(result("?MVA"), resultForm("250,00"));
    EXPECT_EQ(result("?EKSLMVA"), resultForm("1.000,00"));
    EXPECT_TRUE(amountFocusedAndSelected());
}

TEST_F(CalculatorWindowTest, SpacePressesTheFocusedButton)
{
    open();
    type("50");
    press(Qt::Key_Return);
    view.widget(kCopyInklButton)->setFocus();
    press(Qt::Key_Space);
    view.widget(kLinkButton)->setFocus();
    press(Qt::Key_Space);
    EXPECT_EQ(desktop.clipboard, std::vector<std::string>{"50"});
    EXPECT_EQ(desktop.webAddresses, std::vector<std::string>{"https://tarvello.no"});
    EXPECT_TRUE(amountFocusedAndSelected());
}

TEST_F(CalculatorWindowTest, RefusedAmountBeepsAndKeepsTheOldValue)
{
    open();
    type("250");
    press(Qt::Key_Tab);
    amount()->setFocus();
    amount()->selectAll();
    for (const char* refused : {"12a", "-5", "12 ", "1,2,3", "12,345"}) {
        SCOPED_TRACE(refused);
        const int beeps = bells;
        amount()->selectAll();
        type(refused);
        press(Qt::Key_Tab);
        EXPECT_EQ(bells, beeps + 1);
        EXPECT_EQ(amount()->text(), "250,00");
        EXPECT_EQ(focus(), amount());
    }
    EXPECT_EQ(readAsDouble(fields.belop), 250.0);
}

TEST_F(CalculatorWindowTest, RefusedRateCancelsTheClickAndTheKeyThatLeftIt)
{
    open();
    type("1000");
    press(Qt::Key_Return);
    for (const char* way : {"click", "enter"}) {
        SCOPED_TRACE(way);
        store(IntermediateValue(), fields.mva); // a calculation would show again
        QTest::mouseClick(rate(), Qt::LeftButton);
        rate()->selectAll();
        type("12,5"); // the Norwegian numpad's separator is a comma
        if (way == std::string("click"))
            click(kCalculateButton);
        else
            press(Qt::Key_Enter);
        EXPECT_EQ(rate()->text(), "25.00");
        EXPECT_EQ(focus(), rate());
        EXPECT_EQ(readAsDouble(fields.mva), 0.0);
    }
    EXPECT_EQ(bells, 2);
}

TEST_F(CalculatorWindowTest, EscapeInTheRateFieldUndoesTyping)
{
    open();
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Tab); // to the second copy button
    ASSERT_EQ(focus(), view.widget(kCopyInklButton));
    QTest::mouseClick(rate(), Qt::LeftButton);
    rate()->selectAll();
    type("7");
    press(Qt::Key_Escape);
    EXPECT_FALSE(window.isCloseRequested());
    EXPECT_EQ(rate()->text(), "25.00");
    EXPECT_EQ(focus(), view.widget(kCopyInklButton)); // back in the body, where it was
    EXPECT_EQ(bells, 0);
    EXPECT_EQ(readAsDouble(fields.mvasats), 25.0);
}

TEST_F(CalculatorWindowTest, TypingLimitsRefuseWithTheDefaultBeep)
{
    open();
    amount()->selectAll();
    type(QString(40, QLatin1Char('9')));
    const QFontMetrics metrics(amount()->font());
    const int accepted = static_cast<int>(amount()->text().size());
    EXPECT_LT(accepted, 40);
    EXPECT_LE(metrics.horizontalAdvance(amount()->text()), amount()->innerRect().width() - 4);
    EXPECT_GT(metrics.horizontalAdvance(amount()->text() + "9"), amount()->innerRect().width() - 4);
    EXPECT_EQ(bells, 40 - accepted);

    // A control character is refused; a selection it replaced stays removed.
    amount()->setText("123");
    amount()->setSelection(1, 1);
    QKeyEvent bell(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\a"));
    QApplication::sendEvent(amount(), &bell);
    EXPECT_EQ(amount()->text(), "13");
    EXPECT_EQ(bells, 40 - accepted + 1);
}

TEST_F(CalculatorWindowTest, RefusalsAreSeenOnTheFieldForAMoment)
{
    open();
    EXPECT_FALSE(amount()->isShowingRefusal());
    type(QString(40, QLatin1Char('9'))); // more than the field takes
    EXPECT_TRUE(amount()->isShowingRefusal());
    QTest::qWait(WindowSurface::kRefusalMilliseconds + 100);
    EXPECT_FALSE(amount()->isShowingRefusal());

    // A refused entry too, on the field it puts the focus back in.
    QTest::mouseClick(rate(), Qt::LeftButton);
    rate()->selectAll();
    type("100");
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), rate());
    EXPECT_TRUE(rate()->isShowingRefusal());
}

TEST_F(CalculatorWindowTest, TheEntryFieldsMenuIsNorwegian)
{
    open();
    // Read while the menu is up; it goes when it closes.
    QStringList texts;
    QString firstText;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        }
        firstText = menu->actions().constFirst()->text();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, amount()->rect().center(),
                            amount()->mapToGlobal(amount()->rect().center()));
    QApplication::sendEvent(amount(), &event);
    QTest::qWait(50);
    EXPECT_EQ(
        texts,
        (QStringList{"Angre", "Gjør om", "Klipp ut", "Kopier", "Lim inn", "Slett", "Merk alt"}));
    // Its paste keeps to the typing limits, as Ctrl+V does: too wide a text goes in whole or
    // not at all.
    QGuiApplication::clipboard()->setText(QString(40, QLatin1Char('8')));
    amount()->setText("1");
    const int bellsBefore = bells;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->actions().at(5)->trigger(); // "Lim inn"
    });
    QApplication::sendEvent(amount(), &event);
    QTest::qWait(50);
    EXPECT_EQ(amount()->text(), "1");
    EXPECT_EQ(bells, bellsBefore + 1);
    // The usual shortcuts stand beside them.
    EXPECT_TRUE(
        firstText.endsWith(QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText)))
        << firstText.toStdString();
}

TEST_F(CalculatorWindowTest, PasteInsertsAllOrNothing)
{
    open();
    QClipboard* clipboard = QGuiApplication::clipboard();
    amount()->setText("1");
    amount()->setCursorPosition(1);
    clipboard->setText("234,5");
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(amount()->text(), "1234,5");
    EXPECT_EQ(bells, 0);

    // Too wide as a whole: nothing of it goes in, with the beep; the replaced selection
    // stays removed.
    amount()->setText("1234,5");
    amount()->setSelection(0, 2);
    clipboard->setText(QString(30, QLatin1Char('8')));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(amount()->text(), "34,5");
    EXPECT_EQ(bells, 1);

    // Characters the font has no code for become the default character.
    amount()->setText("");
    clipboard->setText(QStringLiteral("12\t3\n"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(amount()->text(), "12?3");
}

// Undo gives back exactly the text it undoes, selected as it was; Enter then calculates with it.
TEST_F(CalculatorWindowTest, UndoAndRedoGiveBackWhatTheyUndo)
{
    open();
    type("1250");
    press(Qt::Key_Return);
    ASSERT_TRUE(amountFocusedAndSelected());
    ASSERT_EQ(amount()->text(), "1.250,00");
    press(Qt::Key_Delete);
    EXPECT_EQ(amount()->text(), "");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(amount()->text(), "1.250,00");
    EXPECT_TRUE(amountFocusedAndSelected());
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // redo
    EXPECT_EQ(amount()->text(), "");
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Return);
    EXPECT_EQ(result("?INKLMVA"), resultForm("1.250,00"));
    EXPECT_EQ(readAsDouble(fields.belop), 1250.0);

    // Typing is undone as a whole, back to what the window showed, and no further.
    type("77");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(amount()->text(), "1.250,00");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(amount()->text(), "1.250,00");
    EXPECT_EQ(bells, 0);
}

// Pasted, the copy buttons' own text is the same number again; a Norwegian number written with
// spaces between its groups is the number.
TEST_F(CalculatorWindowTest, PastedNumbersAreTheNumbersMeant)
{
    open();
    QClipboard* clipboard = QGuiApplication::clipboard();
    const struct {
        const char* name;
        QString pasted;
        const char* shown;
        const char* inklmva;
    } cases[] = {
        {"copy_button_text", QStringLiteral("1412.5"), "1412,5", "1.412,50"},
        {"space", QStringLiteral("1 234,50"), "1234,50", "1.234,50"},
        {"narrow_no_break_space", QStringLiteral("12\u202F345"), "12345", "12.345,00"},
        {"no_break_space", QStringLiteral("1\u00A0234\u00A0567,5"), "1234567,5", "1.234.567,50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        amount()->selectWhole();
        clipboard->setText(c.pasted);
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(amount()->text(), c.shown);
        press(Qt::Key_Return);
        EXPECT_EQ(result("?INKLMVA"), resultForm(c.inklmva));
    }
    // The copy button's text goes round: copied, pasted, calculated again.
    click(kCopyInklButton);
    ASSERT_EQ(desktop.clipboard.back(), "1234567.5");
    clipboard->setText(QString::fromStdString(desktop.clipboard.back()));
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_Return);
    EXPECT_EQ(result("?INKLMVA"), resultForm("1.234.567,50"));
    EXPECT_EQ(bells, 0);
}

// After a refusal, and wherever the window itself gives an entry field the focus, its whole text
// is selected with the cursor at its start: the next digit replaces the old value.
TEST_F(CalculatorWindowTest, TheWindowSelectsTheFieldItGivesTheFocus)
{
    open();
    type("100");
    press(Qt::Key_Return);
    type("12a");
    press(Qt::Key_Tab);
    ASSERT_EQ(amount()->text(), "100,00");
    EXPECT_TRUE(amountFocusedAndSelected());
    EXPECT_EQ(amount()->cursorPosition(), 0);
    type("5");
    EXPECT_EQ(amount()->text(), "5");

    // Esc in the rate field sends the focus back to the amount, selected.
    QTest::mouseClick(rate(), Qt::LeftButton);
    type("7");
    press(Qt::Key_Escape);
    EXPECT_TRUE(amountFocusedAndSelected());
}

// Alt with a letter reaches every input; leaving a field that way completes it, and a refusal
// cancels the rest. The labels' and buttons' own shortcuts never act.
TEST_F(CalculatorWindowTest, AccessKeysReachEveryInput)
{
    open();
    type("1000");
    press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(focus(), rate());
    EXPECT_EQ(rate()->selectedText(), rate()->text());
    type("10");
    press(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(fields.mvavalg, 2);
    EXPECT_EQ(focus(), view.widget(21));
    EXPECT_TRUE(static_cast<QRadioButton*>(view.widget(21))->isChecked());
    press(Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(amountFocusedAndSelected());
    press(Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(result("?INKLMVA"), resultForm("1.100,00"));
    EXPECT_EQ(readAsDouble(fields.mvasats), 10.0);

    // A refused amount cancels Alt+I and Alt+R: the mode and the results stay.
    for (Qt::Key key : {Qt::Key_I, Qt::Key_R}) {
        type("12a");
        press(key, Qt::AltModifier);
        QTest::qWait(200); // a button's own shortcut would click it after a moment
        EXPECT_TRUE(amountFocusedAndSelected());
        EXPECT_EQ(fields.mvavalg, 2);
        EXPECT_TRUE(static_cast<QRadioButton*>(view.widget(21))->isChecked());
        EXPECT_EQ(result("?INKLMVA"), resultForm("1.100,00"));
    }
    EXPECT_EQ(bells, 2);
    press(Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(window.isCloseRequested());
}

// A screen reader is told the three results after a calculation and what a refusal put back:
// the window's notification, shown with the text.
TEST_F(CalculatorWindowTest, ResultsAndRefusalsAreAnnounced)
{
    open();
    EXPECT_EQ(view.announcement(), nullptr);
    const auto announced = [&] {
        QWidget* notification = view.announcement();
        QAccessibleInterface* accessible = notification != nullptr
            ? QAccessible::queryAccessibleInterface(notification)
            : nullptr;
        if (accessible == nullptr || accessible->role() != QAccessible::Notification
            || !notification->isVisible())
            return std::string("(no notification shown)");
        return accessible->text(QAccessible::Name).toStdString();
    };
    type("1000");
    press(Qt::Key_Return);
    EXPECT_EQ(announced(), "Eksl. MVA. 800,00, MVA. 200,00, Inkl. MVA. 1.000,00");
    type("12a");
    press(Qt::Key_Tab);
    EXPECT_EQ(announced(), "Belop: ikke godtatt, satt tilbake til 1.000,00");
    EXPECT_TRUE(amountFocusedAndSelected()); // the focus did not move for it
}

TEST(DecimalLineEditLimits, AtMost600Characters)
{
    DecimalLineEdit field(QLatin1Char(','), 18);
    field.resize(100000, 20); // wide enough that only the length counts
    int refusals = 0;
    QObject::connect(&field, &DecimalLineEdit::keystrokeRefused, [&] { ++refusals; });
    field.pasteText(QString(601, QLatin1Char('1')));
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(refusals, 1);
    field.pasteText(QString(600, QLatin1Char('1')));
    EXPECT_EQ(field.text().size(), 600);
    QTest::keyClick(&field, Qt::Key_1);
    EXPECT_EQ(field.text().size(), 600);
    EXPECT_EQ(refusals, 2);
}

TEST_F(CalculatorWindowTest, SwitchingToAnotherWindowIsNotLeavingTheField)
{
    open();
    type("12a");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    settle();
    EXPECT_EQ(bells, 0);
    EXPECT_EQ(amount()->text(), "12a");
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    settle();
    EXPECT_EQ(focus(), amount());
    EXPECT_EQ(bells, 0);
    press(Qt::Key_Tab); // now it is left
    EXPECT_EQ(bells, 1);
}

TEST_F(CalculatorWindowTest, ResizeShowsFieldsAgainButKeepsTyping)
{
    open();
    type("77");
    fields.mvavalg = 2; // a change the window has not shown yet
    view.resize(view.width() + 40, view.height() + 30);
    settle();
    EXPECT_EQ(amount()->text(), "77"); // still being typed
    EXPECT_TRUE(view.findChild<QRadioButton*>("?MVAVALG:RADIO2")->isChecked());
}

namespace {

// Runs the window as the program's entry does, in the application's event loop, until a close
// done one way ends the loop; then closes it.
void runAndClose(QtHarness& h, const std::function<void()>& closeIt)
{
    QTimer::singleShot(0, &h.view, [&] {
        h.view.activateWindow();
        if (!QTest::qWaitForWindowActive(&h.view))
            ADD_FAILURE() << "the window did not become active";
        closeIt();
    });
    h.window.open();
    if (!h.surface.isRunEnded())
        QApplication::exec();
    h.window.close();
}

} // namespace

TEST(CalculatorWindowClose, EveryWayEndsTheRunTheSameWay)
{
    struct Way {
        const char* name;
        std::function<void(CalculatorView&)> close;
    } const ways[] = {
        {"lukk",
         [](CalculatorView& v) { QTest::mouseClick(v.widget(kCloseButton), Qt::LeftButton); }},
        {"close_box", [](CalculatorView& v) { v.close(); }},
        {"escape",
         [](CalculatorView&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"alt_f4",
         [](CalculatorView&) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        QtHarness h;
        auto& [desktop, placements, procedures, bells, fields, view, surface, window] = h;
        runAndClose(h, [&] {
            // Text still being typed is kept when the picture accepts it, silently.
            QTest::keyClicks(QApplication::focusWidget(), "345");
            way.close(view);
        });
        EXPECT_TRUE(surface.isRunEnded());
        EXPECT_EQ(readAsDouble(fields.belop), 345.0);
        EXPECT_EQ(placements.calls, (std::vector<std::string>{"restore Main", "save Main"}));
        EXPECT_EQ(procedures.calls, (std::vector<std::string>{"register Main", "withdraw Main"}));
        EXPECT_EQ(bells, 0);
        window.close(); // a second teardown does nothing
        EXPECT_EQ(placements.calls.size(), 2u);
    }
}

TEST(CalculatorWindowPlacement, SavedPlacementIsAppliedBeforeShowing)
{
    QtHarness h;
    auto& [desktop, placements, procedures, bells, fields, view, surface, window] = h;
    bool visibleWhenRestored = true;
    placements.onRestore = [&](WindowPlacement& w) {
        visibleWhenRestored = view.isVisible();
        w.setX(40);
        w.setY(30);
        w.setClientWidth(200);
        w.setClientHeight(180);
    };
    window.open();
    EXPECT_FALSE(visibleWhenRestored);
    const LayoutUnits& u = view.units();
    EXPECT_EQ(view.pos(), QPoint(u.toPixelsX(40), u.toPixelsY(30)));
    EXPECT_EQ(view.size(), QSize(u.toPixelsX(200), u.toPixelsY(180)));
    // Saved again as it is: in the same units, no drift.
    window.close();
    ASSERT_EQ(placements.saved.size(), 1u);
    const auto& saved = placements.saved[0];
    EXPECT_EQ(saved.x, 40);
    EXPECT_EQ(saved.y, 30);
    EXPECT_EQ(saved.width, 200);
    EXPECT_EQ(saved.height, 180);
    EXPECT_FALSE(saved.maximized);
    EXPECT_FALSE(saved.minimized);
}

TEST(CalculatorWindowPlacement, PlacementOffEveryScreenIsBroughtBack)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        int x, y; // units
        bool moved;
    } const cases[] = {
        {"visible_left_alone", 20, 20, false},
        {"far_right", 30000, 20, true},
        {"far_below", 20, 30000, true},
        {"above_the_top", 20, -200, true},
        {"left_of_the_left", -3000, 20, true},
        // Most of it visible, the bottom edge and the title bar's right end not.
        {"partly_below_the_bottom", 20, 400, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QtHarness h;
        auto& [desktop, placements, procedures, bells, fields, view, surface, window] = h;
        placements.onRestore = [&](WindowPlacement& w) {
            w.setX(c.x);
            w.setY(c.y);
        };
        window.open();
        const QPoint requested(view.units().toPixelsX(c.x), view.units().toPixelsY(c.y));
        EXPECT_EQ(view.pos() != requested, c.moved)
            << view.pos().x() << "," << view.pos().y() << " frame " << view.frameGeometry().width()
            << " area " << area.width() << "x" << area.height();
        // The whole window, with a usual frame around it, is on the screen.
        EXPECT_TRUE(area.contains(QRect(view.pos(), view.size() + QSize(8, 32))))
            << view.pos().x() << "," << view.pos().y() << " frame " << view.frameGeometry().width()
            << " area " << area.x() << "," << area.y() << " " << area.width() << "x"
            << area.height();
        window.close();
    }
}
