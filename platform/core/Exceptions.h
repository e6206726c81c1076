#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The class library's exceptions: each failure carries a fixed message text.
// Everything the program raises derives from Exception; the application's
// handler guard catches it and shows the message in the error box.
class Exception : public std::exception {
public:
    explicit Exception(QString message);

    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

#define MIRELLE_EXCEPTION(Name, Base)  \
    class Name : public Base {         \
    public:                            \
        using Base::Base;              \
    }

MIRELLE_EXCEPTION(EConvertError, Exception);
MIRELLE_EXCEPTION(EListError, Exception);
MIRELLE_EXCEPTION(EStreamError, Exception);
MIRELLE_EXCEPTION(EFCreateError, EStreamError);
MIRELLE_EXCEPTION(EFilerError, EStreamError);
MIRELLE_EXCEPTION(EReadError, EFilerError);
MIRELLE_EXCEPTION(EClassNotFound, EFilerError);
MIRELLE_EXCEPTION(ERegistryException, Exception);
MIRELLE_EXCEPTION(EOutOfResources, Exception);
