// The window's entry fields as the user sees them: a text that fits is shown whole, from its
// first character, and the line edit never scrolls it.
#include "qt/DecimalLineEdit.h"
#include "qt/CalculatorView.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace tarvello;

namespace {

constexpr int kRateField = 3;
constexpr int kAmountField = 6;

class DecimalLineEditTest : public ::testing::Test {
protected:
    CalculatorView view;

    void SetUp() override
    {
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // Paints the field as it stands (the line edit decides its scrolling while painting),
    // then checks that its first character stands where the text margin puts it and its
    // last within the inner right edge less 2 pixels.
    static void expectShownWhole(DecimalLineEdit* field)
    {
        field->repaint();
        const int cursor = field->cursorPosition();
        const int selectionStart = field->selectionStart();
        const int selectionLength = field->selectionLength();
        const int first = xOf(field, 0);
        const int last = xOf(field, static_cast<int>(field->text().size()));
        if (selectionLength > 0)
            field->setSelection(selectionStart, selectionLength);
        else
            field->setCursorPosition(cursor);

        const QRect inner = field->innerRect();
        EXPECT_EQ(first, inner.x() + field->textMargins().left() + 2) << "scrolled";
        EXPECT_GE(first, inner.x() + 2);
        EXPECT_LE(last, inner.x() + inner.width() - 2);
    }

    // Where the cursor stands on the screen before the given character, with the scrolling
    // of the last painting.
    static int xOf(DecimalLineEdit* field, int position)
    {
        field->setCursorPosition(position);
        // The cursor rectangle reaches 5 pixels to the left of the cursor.
        return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() + 5;
    }
};

TEST_F(DecimalLineEditTest, TextThatFitsIsNeverScrolled)
{
    struct Case {
        const char* name;
        int field;
        const char* text;
    } const cases[] = {
        {"rate_start_value", kRateField, "25.00"},
        {"rate_four_decimals", kRateField, "12.3456"},
        {"rate_five_zero_decimals", kRateField, "5.00000"},
        {"amount_long_decimals", kAmountField, "1234567,8901"},
        {"amount_eleven_digits_and_decimals", kAmountField, "12345678901,23"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecimalLineEdit* field = view.lineEdit(c.field);

        // While typing, keystroke by keystroke.
        field->setText("");
        for (const char* p = c.text; *p != '\0'; ++p) {
            QTest::keyClick(field, *p);
            SCOPED_TRACE(field->text().toStdString());
            expectShownWhole(field);
        }
        ASSERT_EQ(field->text(), c.text); // every keystroke went in

        // Shown with all of it selected, as after a calculation or on the focus.
        field->setText(c.text);
        field->selectAll();
        expectShownWhole(field);
    }
}

TEST_F(DecimalLineEditTest, TextWiderThanTheFieldShowsItsBeginningWhenSelected)
{
    // An 11- to 13-digit amount as the window shows it after a calculation: wider than the
    // field, selected whole, it shows its first digits, not a tail that reads as another sum.
    for (const char* shown : {"99.999.999.999,00", "9.999.999.999.999,99"}) {
        SCOPED_TRACE(shown);
        DecimalLineEdit* field = view.lineEdit(kAmountField);
        field->setText(shown);
        ASSERT_GT(field->fontMetrics().horizontalAdvance(field->text()),
                  field->innerRect().width() - 4);
        field->selectWhole();
        field->repaint();
        EXPECT_EQ(field->selectedText(), field->text());
        EXPECT_EQ(xOf(field, 0), field->innerRect().x() + 2) << "scrolled";

        // The same when the field takes the focus by Tab, which selects the whole text.
        field->setText(shown);
        view.widget(7)->setFocus();
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(field, &in);
        field->repaint();
        EXPECT_EQ(field->selectedText(), field->text());
        EXPECT_EQ(xOf(field, 0), field->innerRect().x() + 2) << "scrolled on focus";
    }
}

// A text too wide for the decimal alignment starts 2 pixels from the inner left edge.
TEST_F(DecimalLineEditTest, TextTooWideForTheAlignmentStartsTwoPixelsIn)
{
    DecimalLineEdit* field = view.lineEdit(kAmountField);
    field->setText("");
    for (const char* p = "12,3456"; *p != '\0'; ++p)
        QTest::keyClick(field, *p);
    ASSERT_EQ(field->text(), "12,3456");
    field->repaint();
    EXPECT_EQ(xOf(field, 0), field->innerRect().x() + 2);
    expectShownWhole(field);
}

TEST_F(DecimalLineEditTest, TextAsWideAsTypingAllowsIsNeverScrolled)
{
    // A field whose inner width takes exactly 14 nines (the text may be 4 pixels narrower
    // than the inner width); the text then ends 2 pixels from the inner right edge.
    DecimalLineEdit field(QLatin1Char(','), 18);
    const int widthOfNines = field.fontMetrics().horizontalAdvance(QString(14, QLatin1Char('9')));
    field.resize(200, 24);
    field.resize(200 + widthOfNines + 4 - field.innerRect().width(), 24);
    ASSERT_EQ(field.innerRect().width(), widthOfNines + 4);
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));

    for (int i = 0; i < 15; ++i)
        QTest::keyClick(&field, '9');
    ASSERT_EQ(field.text(), QString(14, QLatin1Char('9')));
    expectShownWhole(&field);
    field.selectAll();
    expectShownWhole(&field);
}

} // namespace
