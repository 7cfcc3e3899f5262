#include "qt/CalculatorView.h"

#include "qt/DecimalLineEdit.h"
#include "qt/EtchedPanel.h"
#include "qt/FlatButton.h"
#include "qt/OptionGroup.h"
#include "qt/Resources.h"
#include "window/ControlGeometry.h"
#include "window/Placement.h"
#include "window/TextForms.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace tarvello {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QIcon copyIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addFile(QStringLiteral(":/icons/copy-%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon appIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/app-%1.png").arg(size), QSize(size, size));
    return icon;
}

// The caption as drawn: with its access key marked, for the controls that have one.
std::string captionOf(const ControlDefinition& c)
{
    return c.accessKey != 0 ? markedCaption(c) : std::string(c.text);
}

constexpr QLatin1String kAnnouncementName("announcement");

// The window itself is a frame to a screen reader, not a filler: that is what tells it the
// name of the window the user is in. Its announcements are a notification, which a screen
// reader speaks when it is shown.
QAccessibleInterface* windowAccessible(const QString& className, QObject* object)
{
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("tarvello::CalculatorView"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String("QWidget") && object->objectName() == kAnnouncementName)
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

QFont CalculatorView::windowFont()
{
    QFont font;
    QStringList families{fromUtf8(kFontFace)};
    for (std::string_view fallback : kFontFallbacks)
        families << fromUtf8(fallback);
    font.setFamilies(families);
    font.setPointSize(kFontPoints);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

LayoutUnits CalculatorView::unitsFor(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {std::max(1, LayoutUnits::averageWidthOf(letters)), std::max(1, metrics.height())};
}

CalculatorView::CalculatorView(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    registerResources();
    static const bool accessibleFrame = (QAccessible::installFactory(windowAccessible), true);
    (void)accessibleFrame;
    setWindowTitle(fromUtf8(kCaption));
    setWindowIcon(appIcon());
    m_copyIcon = copyIcon();
    setFont(windowFont());
    m_units = unitsFor(font());

    // The strip is laid out first; the body takes the rest of the client area.
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("strip"));
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("body"));

    for (const ControlDefinition& c : kControls) {
        QWidget* parentWidget = c.area == Area::Strip ? m_strip : m_body;
        if (c.kind == ControlKind::RadioButton)
            parentWidget = widget(kOptionGroup);
        QWidget* w = create(c, parentWidget);
        w->setObjectName(fromUtf8(c.name));
        m_controls[static_cast<std::size_t>(c.number - 1)] = w;
        w->setGeometry(geometryOf(c, w));
        if (c.kind == ControlKind::Panel)
            w->lower(); // beneath everything else
    }
    fitOptionGroup();
    resize(naturalClientSize());
    // No control ever moves: a smaller window would only hide some of them.
    setMinimumSize(naturalClientSize());
    layoutAreas();
    placeCentred();
}

QSize CalculatorView::naturalClientSize() const
{
    const Size client = clientSize(m_units);
    return {client.width, client.height};
}

QWidget* CalculatorView::create(const ControlDefinition& c, QWidget* parent)
{
    switch (c.kind) {
    case ControlKind::PushButton: {
        if (!c.flat) {
            auto* button = new QPushButton(fromUtf8(captionOf(c)), parent);
            button->setAutoDefault(false);
            button->setFocusPolicy(c.area == Area::Strip ? Qt::NoFocus : Qt::StrongFocus);
            return button;
        }
        auto* button = new FlatButton(parent);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setToolButtonStyle(c.copyIcon ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
        if (c.copyIcon) {
            button->setIcon(m_copyIcon);
            button->setIconSize(QSize(16, 16));
            button->setToolTip(fromUtf8(c.tooltip));
        } else {
            button->setText(fromUtf8(c.text));
        }
        button->setAccessibleName(fromUtf8(accessibleNameOf(c)));
        button->setLink(c.link);
        return button;
    }
    case ControlKind::Prompt:
    case ControlKind::Text: {
        // A prompt's access key is drawn as the style draws mnemonics; the window, not the
        // label, acts on it (see QtWindowSurface).
        auto* label = new QLabel(fromUtf8(captionOf(c)), parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case ControlKind::EntryField: {
        const QChar separator = QLatin1Char(pictureFor(c.field).decimalSeparator);
        auto* field = new DecimalLineEdit(separator, m_units.toPixelsX(kDecimalOffset), parent);
        field->setFocusPolicy(c.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        // Named by its prompt.
        auto* prompt = static_cast<QLabel*>(widget(c.label));
        prompt->setBuddy(field);
        field->setAccessibleName(fromUtf8(accessibleNameOf(c)));
        return field;
    }
    case ControlKind::DisplayField: {
        auto* label = new QLabel(parent);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setTextFormat(Qt::PlainText);
        // Named with its row and value when it is shown.
        return label;
    }
    case ControlKind::Panel: return new EtchedPanel(parent);
    case ControlKind::OptionGroup: {
        auto* group = new OptionGroup(fromUtf8(c.text), parent);
        m_radios = new QButtonGroup(group);
        m_radios->setExclusive(true);
        return group;
    }
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(fromUtf8(captionOf(c)), parent);
        m_radios->addButton(radio, c.value);
        return radio;
    }
    }
    return new QWidget(parent);
}

QRect CalculatorView::geometryOf(const ControlDefinition& c, QWidget* widget) const
{
    const QFontMetrics metrics(widget->font());
    const ControlFont font{
        [metrics](std::string_view text) { return metrics.horizontalAdvance(fromUtf8(text)); },
        metrics.height(), metrics.averageCharWidth()};
    const Rect r = rectInArea(c, font, m_units);
    QRect rect(r.x, r.y, r.width, r.height);
    if (c.kind == ControlKind::RadioButton) {
        // Its position is given in the body; its parent is the option group.
        const ControlDefinition& group = definitionOf(kOptionGroup);
        rect.translate(-m_units.toPixelsX(group.x), -m_units.toPixelsY(group.y));
    }
    return rect;
}

void CalculatorView::fitOptionGroup()
{
    const ControlDefinition& g = definitionOf(kOptionGroup);
    auto* group = static_cast<OptionGroup*>(widget(kOptionGroup));
    QRect box = geometryOf(g, group);
    group->setGeometry(box);
    // The frame's inside keeps the same margins at any size of the group.
    const QRect options = group->optionsRect();
    const QMargins inside(options.left(), options.top(), box.width() - 1 - options.right(),
                          box.height() - 1 - options.bottom());

    // The group may take the inside of the panel around it, 2 pixels clear of its etched line,
    // and to its left as far as 4 units from the controls beside it.
    constexpr int kPanelInset = 4;
    const int gap = m_units.toPixelsX(4);
    QRect room = box;
    for (const ControlDefinition& c : kControls) {
        const QRect r = widget(c.number)->geometry();
        if (c.area != g.area)
            continue;
        if (c.kind == ControlKind::Panel && r.contains(box))
            room = r.adjusted(kPanelInset, kPanelInset, -kPanelInset, -kPanelInset);
    }
    for (const ControlDefinition& c : kControls) {
        const QRect r = widget(c.number)->geometry();
        const bool beside
            = r.right() < box.left() && r.bottom() >= box.top() && r.top() <= box.bottom();
        const bool inGroup
            = c.kind == ControlKind::OptionGroup || c.kind == ControlKind::RadioButton;
        if (c.area == g.area && c.kind != ControlKind::Panel && !inGroup && beside)
            room.setLeft(std::max(room.left(), r.right() + 1 + gap));
    }
    room = room.united(box);

    // Each radio button as wide as its text needs and as tall as the style's indicator, centred
    // where the table puts it unless that would reach above the frame's inside or into the
    // radio button before it.
    struct Fitted {
        QWidget* radio;
        QRect rect;
    };
    std::array<Fitted, kControls.size()> radios{};
    std::size_t count = 0;
    int top = inside.top();
    int width = box.width();
    int height = box.height();
    for (const ControlDefinition& c : kControls) {
        if (c.kind != ControlKind::RadioButton)
            continue;
        QWidget* radio = widget(c.number);
        const QRect table = geometryOf(c, radio);
        const int indicator
            = radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, radio);
        const int h = std::max(table.height(), indicator);
        const QRect r(table.x(), std::max(top, table.y() - (h - table.height()) / 2),
                      std::max(table.width(), radio->sizeHint().width()), h);
        top = r.bottom() + 1;
        width = std::max(width, r.right() + 1 + inside.right());
        height = std::max(height, r.bottom() + 1 + inside.bottom());
        radios[count++] = {radio, r};
    }

    // The group grows to the right first, then to the left, then down, within its room; what
    // is still missing the radio buttons take from their inset, down to a pixel.
    const int toRight = std::clamp(width - box.width(), 0, room.right() - box.right());
    const int toLeft = std::clamp(width - box.width() - toRight, 0, box.left() - room.left());
    box.adjust(-toLeft, 0, toRight, 0);
    box.setHeight(std::min(height, room.bottom() + 1 - box.top()));
    group->setGeometry(box);
    const QRect inner = group->optionsRect();
    int leftward = std::max(0, width - box.width());
    for (std::size_t i = 0; i < count; ++i)
        leftward = std::min(leftward, radios[i].rect.left() - (inner.left() + 1));
    // Where even that leaves too little room, a radio button ends at the frame.
    for (std::size_t i = 0; i < count; ++i)
        radios[i].radio->setGeometry(radios[i].rect.translated(-leftward, 0).intersected(inner));
}

void CalculatorView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Once every control has taken the new style: the radio buttons' sizes come from it.
    if (event->type() == QEvent::StyleChange)
        QTimer::singleShot(0, this, [this] { fitOptionGroup(); });
}

QWidget* CalculatorView::announce(const QString& text)
{
    delete m_announcement;
    m_announcement = nullptr;
    if (text.isEmpty())
        return nullptr;
    // A pixel in the corner that draws nothing and takes no click.
    m_announcement = new QWidget(this);
    m_announcement->setObjectName(kAnnouncementName);
    m_announcement->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_announcement->setFocusPolicy(Qt::NoFocus);
    m_announcement->setGeometry(0, 0, 1, 1);
    m_announcement->setAccessibleName(text);
    m_announcement->show();
    return m_announcement;
}

QWidget* CalculatorView::widget(int number) const
{
    if (number < 1 || number > static_cast<int>(m_controls.size()))
        return nullptr;
    return m_controls[static_cast<std::size_t>(number - 1)];
}

int CalculatorView::numberOf(const QWidget* w) const
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i] == w)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

DecimalLineEdit* CalculatorView::lineEdit(int number) const
{
    return qobject_cast<DecimalLineEdit*>(widget(number));
}

namespace {

Rect rectOf(const QRect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

// The desktop's screens as the placement decisions see them.
std::vector<Screen> desktopScreens()
{
    std::vector<Screen> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back({rectOf(screen->availableGeometry()), screen == primary});
    return screens;
}

} // namespace

void CalculatorView::bringOnScreen()
{
    // Until the window is shown its frame is unknown: reckon with a usual one (a title bar
    // and thin borders) around the client area.
    constexpr int kUsualTitleHeight = 28;
    constexpr int kUsualBorders = 8;
    const bool frameKnown = frameGeometry().size() != size();
    const int extraWidth = frameKnown ? frameGeometry().width() - width() : kUsualBorders;
    const int extraHeight
        = frameKnown ? frameGeometry().height() - height() : kUsualTitleHeight + kUsualBorders / 2;
    const Rect frame{pos().x(), pos().y(), width() + extraWidth, height() + extraHeight};
    const Rect placed = frameOnScreen(frame, desktopScreens());
    if (placed.width != frame.width || placed.height != frame.height)
        resize(std::max(1, placed.width - extraWidth), std::max(1, placed.height - extraHeight));
    if (placed.x != frame.x || placed.y != frame.y)
        move(placed.x, placed.y);
}

void CalculatorView::placeCentred()
{
    // The frame is the window manager's and unknown until the window is shown: the client
    // area is centred, which leaves the frame within a few pixels of the centre.
    if (const auto at = centredPosition({width(), height()}, desktopScreens()))
        move(at->x, at->y);
}

void CalculatorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutAreas();
}

void CalculatorView::layoutAreas()
{
    // Only the strip's width and the body's size follow the window; no control moves.
    const Rect strip = stripRect(m_units, width());
    const Rect body = bodyRect(m_units, {width(), height()});
    m_strip->setGeometry(strip.x, strip.y, strip.width, strip.height);
    m_body->setGeometry(body.x, body.y, body.width, body.height);
}

} // namespace tarvello
