/*
 * Keeps each message beside its UTF-8 bytes, which back what().
 */
#include "platform/core/Exceptions.h"

#include <utility>

Exception::Exception(QString message)
    : FMessage(std::move(message)), FUtf8(FMessage.toUtf8())
{
}
