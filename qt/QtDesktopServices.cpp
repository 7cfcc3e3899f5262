#include "qt/QtDesktopServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace tarvello {

bool QtDesktopServices::setClipboardText(std::string_view text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false; // no clipboard on this platform: the copy does nothing
    clipboard->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())),
                       QClipboard::Clipboard);
    return true;
}

void QtDesktopServices::openWebAddress(std::string_view address)
{
    // Whether a browser could be started is not reported: nothing is to be done about it.
    QDesktopServices::openUrl(
        QUrl(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()))));
}

} // namespace tarvello
