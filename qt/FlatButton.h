// A flat button: the three copy buttons and the maker's link.
#pragma once

#include <QToolButton>

namespace tarvello {

// No border at rest; the style's raised border while the pointer is over it and its sunken
// one while it is pressed. Its focus mark is its own, in a colour that stands out 3:1 from the
// background in every palette (the styles' own marks can be fainter), and a link draws its
// text itself, in the link colour of the present palette (PaletteColours.h): a style may
// otherwise draw a flat button's text in its own colour.
class FlatButton : public QToolButton {
    Q_OBJECT
public:
    explicit FlatButton(QWidget* parent = nullptr);

    // A link's text is bold and in the link colour, under a pointing hand.
    void setLink(bool link);
    bool isLink() const { return m_link; }

    // The colour the text is drawn in with the present palette: the link colour for a link,
    // else the button text colour. Worked out at each paint, so that it follows a change of
    // palette or style at once.
    QColor textColour() const;
    // The focus mark, drawn while the button has the focus: a 1-pixel line one pixel in from
    // the button's edge, in focusMarkColour().
    QRect focusMarkRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_link = false;
};

} // namespace tarvello
