/*
 * Installs an error box that appends to two parallel lists, so equal indexes belong to the same
 * message.
 */
#include "TestSupport.h"

#include "platform/desktop/Application.h"

TErrorBoxRecorder::TErrorBoxRecorder()
{
    Application().SetErrorBox([this](const QString& caption, const QString& message) {
        Captions << caption;
        Messages << message;
    });
}

TErrorBoxRecorder::~TErrorBoxRecorder()
{
    Application().SetErrorBox({});
}
