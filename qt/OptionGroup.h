// The option group: a caption in the top edge of an etched frame around its radio buttons.
#pragma once

#include <QGroupBox>

namespace tarvello {

// Draws its frame and caption itself, the same in every style: some styles set the caption
// above the frame, where the radio buttons placed from the window's table would cross the
// frame's top line, and some draw no frame at all. The frame is the panels' etched line.
class OptionGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit OptionGroup(const QString& caption, QWidget* parent = nullptr);

    // The etched frame: its top line runs through the caption's vertical middle.
    QRect frameRect() const;
    // The caption, in the frame's top edge, an average character in from its left end. The
    // frame's line leaves off where the caption begins and takes up again after it.
    QRect captionRect() const;
    // Inside the frame and below its top line: where the radio buttons lie.
    QRect optionsRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvello
