// The About window's start of the system-information program, found through the registry.

#include <QByteArray>

#include "info/about_window.h"
#include "info/application_title.h"
#include "platform/message_box.h"
#include "platform/shell.h"

namespace krovel {

namespace {
constexpr int valueCapacity = 1024;  // bytes a value may hold to be read

struct Lookup {
    const char* key;
    const char* value;
};
constexpr Lookup programPath{"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH"};
constexpr Lookup programFolder{"SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO"};
constexpr const char* programFile = "/MSINFO32.EXE";

// "&h" and the bytes from the last to the first, each in hexadecimal without leading zeros.
QString numberText(const QByteArray& bytes) {
    QString text = "&h";
    for (auto i = bytes.size(); i-- > 0;)
        text += QString::number(static_cast<unsigned char>(bytes[i]), 16).toUpper();
    return text;
}

bool lookUp(const Lookup& lookup, QString& path) {
    return aboutkrovel::GetKeyValue(platform::HKEY_LOCAL_MACHINE, lookup.key, lookup.value, path);
}
}  // namespace

bool aboutkrovel::GetKeyValue(platform::RegistryRoot KeyRoot, const QString& KeyName,
                              const QString& SubKeyRef, QString& KeyVal) {
    // Reading needs no more than read access.
    const auto key = platform::openRegistryKey(KeyRoot, KeyName, platform::KEY_READ);
    const auto value = key ? key->value(SubKeyRef) : std::nullopt;
    if (!value || value->data.size() > valueCapacity) {
        KeyVal.clear();
        return false;
    }
    QByteArray bytes = value->data;
    if (bytes.isEmpty()) throw RegistryValueError("registry value " + SubKeyRef.toStdString() + " holds no data");
    if (bytes.endsWith('\0')) bytes.chop(1);
    if (value->type == platform::REG_SZ)
        KeyVal = QString::fromUtf8(bytes);
    else if (value->type == platform::REG_DWORD)
        KeyVal = numberText(bytes);
    return true;
}

void aboutkrovel::StartSysInfo() {
    try {
        QString path;
        if (lookUp(programPath, path)) {
            if (platform::startProgram(path)) return;
        } else if (lookUp(programFolder, path) && platform::fileReadable(path + programFile)) {
            if (platform::startProgram(path + programFile)) return;
        }
    } catch (const RegistryValueError&) {
    }
    platform::showMessage(this, QString::fromLatin1(ApplicationTitle),
                          "System Information Is Unavailable At This Time");
}

}  // namespace krovel
