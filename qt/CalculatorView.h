// The calculator window, built from its definition: the toolbar strip, the body and the 22
// numbered controls, each showing its bound field through its picture.
#pragma once

#include "window/LayoutUnits.h"
#include "window/NumericPicture.h"
#include "calc/VatCalculation.h"
#include "window/WindowDefinition.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <optional>

class QButtonGroup;

namespace tarvello {

class EntryField;

class CalculatorView : public QWidget {
    Q_OBJECT
public:
    // Builds the window and every control, showing the fields' present values. The fields
    // must outlive the window.
    explicit CalculatorView(VatFields& fields, QWidget* parent = nullptr);

    // The control with a number from 1 to 22.
    QWidget* control(int number) const;
    // The number of a control of this window, or 0.
    int numberOf(const QWidget* widget) const;
    EntryField* entryField(int number) const;
    // The field an entry field (the rate or the amount) is bound to, and its picture.
    DecimalValue& enteredField(int number) const;
    static const NumericPicture& pictureOf(int number);

    const LayoutUnits& units() const { return m_units; }
    // The client size the window opens with, in pixels.
    QSize naturalClientSize() const;
    QWidget* strip() const { return m_strip; }
    QWidget* body() const { return m_body; }

    // Moves the window so that it stands centred on the primary screen's available area, its
    // left and top edges never beyond the area's own.
    void placeCentred();

    // Shows a control's bound field again through its picture: an entry field gets the entry
    // form (and counts as unchanged), a display field the result form, the option group
    // turns on the radio button whose value the field holds.
    void redisplay(int number);
    void redisplayAll();
    // Shows again each bound field whose value changed since it was last shown; an entry
    // field whose value did not change keeps its text, even text the user is still typing.
    void redisplayChanged();

    // Moves the window, if needed, so that its whole title bar is on a screen: a placement
    // saved on a screen that is no longer there must not leave the window out of reach.
    // A window whose title bar is already on a screen is left where it is.
    void keepTitleBarOnScreen();

    // The window font: the face the layout is designed for, or the nearest metric match.
    static QFont windowFont();
    // Units from a font's metrics.
    static LayoutUnits unitsFor(const QFont& font);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Tab and Shift+Tab move round the body's Tab stops in creation order, both radio
    // buttons included; from a control that is not a Tab stop (the rate field) Tab goes to
    // the first stop and Shift+Tab to the last.
    bool focusNextPrevChild(bool next) override;

private:
    void layoutAreas();
    const DecimalValue* fieldOf(BoundField field) const;
    QWidget* create(const ControlDefinition& c, QWidget* parent);
    QRect geometryOf(const ControlDefinition& c, QWidget* widget) const;
    QSize naturalSize(const ControlDefinition& c, QWidget* widget) const;

    VatFields& m_fields;
    LayoutUnits m_units;
    QWidget* m_strip = nullptr;
    QWidget* m_body = nullptr;
    QButtonGroup* m_radios = nullptr;
    // One icon shared by the three copy buttons, so that its pictures are read once.
    QIcon m_copyIcon;
    std::array<QWidget*, kControls.size()> m_controls{};
    // What each bound control showed last: the field's bytes (or the mode), for
    // redisplayChanged().
    std::array<std::optional<DecimalValue>, kControls.size()> m_shown{};
    int m_shownMode = -1;
};

} // namespace tarvello
