/*
 * Posts the message number to the window as a Qt event, which Qt then owns and delivers later.
 */
#include "IpcMessage.h"

#include <QCoreApplication>
#include <QEvent>

bool IpcMessage::Post() const
{
    if (!window || message < QEvent::User || message > QEvent::MaxUser)
        return false;
    QCoreApplication::postEvent(window, new QEvent(static_cast<QEvent::Type>(message)));
    return true;
}
