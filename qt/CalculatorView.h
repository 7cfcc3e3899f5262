// The calculator window, built from its definition: the toolbar strip, the body and the 22
// numbered controls, each showing its bound field through its picture.
#pragma once

#include "window/LayoutUnits.h"
#include "window/NumericPicture.h"
#include "window/WindowDefinition.h"

#include <QIcon>
#include <QWidget>

#include <array>

class QButtonGroup;

namespace tarvello {

class DecimalLineEdit;

// Shows nothing of its own accord: CalculatorWindow fills the fields through the window's
// surface (QtWindowSurface) and decides what each event brings about.
class CalculatorView : public QWidget {
    Q_OBJECT
public:
    // Builds the window and every control, centred on the primary screen. The window can be
    // made larger, never smaller than the client size it opens with.
    explicit CalculatorView(QWidget* parent = nullptr);

    // The control with a number from 1 to 22.
    QWidget* widget(int number) const;
    // The number of a control of this window, or 0.
    int numberOf(const QWidget* widget) const;
    // The entry field with a number from 1 to 22, or null for another control.
    DecimalLineEdit* lineEdit(int number) const;

    const LayoutUnits& units() const { return m_units; }
    // The client size the window opens with, in pixels.
    QSize naturalClientSize() const;
    QWidget* strip() const { return m_strip; }
    // The window's news for a screen reader: a notification named with the text, shown in the
    // window, which a screen reader speaks as it is shown. It takes the place of the one before;
    // an empty text only removes that. Returns the notification, or null.
    QWidget* announce(const QString& text);
    QWidget* announcement() const { return m_announcement; }
    QWidget* body() const { return m_body; }

    // Moves the window so that it stands centred on the primary screen's available area, its
    // left and top edges never beyond the area's own.
    void placeCentred();

    // Moves the window, and shrinks it only if it cannot fit, so that the whole of it is on a
    // screen: a placement saved on a larger or unplugged monitor must not leave a sliver in a
    // corner. A window wholly visible, also across two screens, is left where it is.
    void bringOnScreen();

    // The window font: the face the layout is designed for, or the nearest metric match.
    static QFont windowFont();
    // Units from a font's metrics.
    static LayoutUnits unitsFor(const QFont& font);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutAreas();
    // Sizes the radio buttons to what the style needs and the option group to hold them; see
    // the body.
    void fitOptionGroup();
    QWidget* create(const ControlDefinition& c, QWidget* parent);
    // Where the core puts the control, measured in its own font; a radio button's rectangle is
    // in its option group.
    QRect geometryOf(const ControlDefinition& c, QWidget* widget) const;

    LayoutUnits m_units;
    QWidget* m_strip = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_announcement = nullptr;
    QButtonGroup* m_radios = nullptr;
    // One icon shared by the three copy buttons, so that its pictures are read once.
    QIcon m_copyIcon;
    std::array<QWidget*, kControls.size()> m_controls{};
};

} // namespace tarvello
