/*
 * Reads typed registry values from a JSON file (grouped by root name, then key path, then value
 * name) into hashes keyed by case-folded text, so every lookup ignores case. Each openRegistryKey
 * call first shows the requested access to the hook and refuses any write right. It then reads the
 * file afresh, converting each value to a type and its bytes, and copies the values of one key
 * into the RegistryKey it returns. When the file does not exist, a default key set built from a
 * system monitor found on PATH takes its place. registryFile picks the file: an explicit override,
 * then the environment variable, then the application's configuration folder.
 */
#include "platform/registry.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <array>

namespace platform {

namespace {

// rootNames has a single entry, so rootName gives nullptr for any other root and loadKeys then
// returns no keys.
struct RootName {
    RegistryRoot root;
    const char* name;
};
constexpr std::array<RootName, 1> rootNames{{{HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"}}};

// Where the system-information program is looked up.
constexpr const char* programKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* programValue = "PATH";
constexpr const char* folderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr const char* folderValue = "MSINFO";

// System monitors that stand in for the system-information program, by preference.
constexpr std::array<const char*, 4> systemMonitors{
    {"gnome-system-monitor", "xfce4-taskmanager", "ksysguard", "lxtask"}};

using Values = QHash<QString, RegistryValue>;  // by case-folded value name
using Keys = QHash<QString, Values>;           // by case-folded key path

// An empty path here means "no override", which registryFile checks first.
QString& fileOverride() {
    static QString path;
    return path;
}

RegistryAccessHook& accessHook() {
    static RegistryAccessHook hook;
    return hook;
}

// Both parseRoot and every lookup fold names this way, so "Path" and "PATH" find the same entry.
QString folded(const QString& name) { return name.toCaseFolded(); }

const char* rootName(RegistryRoot root) {
    for (const RootName& entry : rootNames)
        if (entry.root == root) return entry.name;
    return nullptr;
}

QByteArray textBytes(const QString& text) { return text.toUtf8() + '\0'; }

// Truncated to 32 bits, lowest byte first: 258 gives 02 01 00 00, and -1 gives ff ff ff ff.
QByteArray numberBytes(qint64 number) {
    const auto value = static_cast<std::uint32_t>(number);
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// The members are tried in the order text, number, bytes, so an object with both "text" and
// "number" keeps the text; a missing or non-numeric "type" rejects the value, and the type is not
// checked against REG_SZ or REG_DWORD.
std::optional<RegistryValue> parseValue(const QJsonObject& object) {
    if (!object.value("type").isDouble()) return std::nullopt;
    RegistryValue value;
    value.type = static_cast<std::uint32_t>(object.value("type").toInteger());
    if (object.value("text").isString()) {
        value.data = textBytes(object.value("text").toString());
    } else if (object.value("number").isDouble()) {
        value.data = numberBytes(object.value("number").toInteger());
    } else if (object.value("bytes").isString()) {
        const QByteArray digits = object.value("bytes").toString().remove(' ').toLatin1();
        value.data = QByteArray::fromHex(digits);
        // fromHex skips characters it cannot read, so re-encoding and comparing rejects any such
        // string; an empty string survives the round trip as a value of size 0.
        if (value.data.toHex().compare(digits, Qt::CaseInsensitive) != 0) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return value;
}

// A value that fails parseValue is dropped, but its key is still inserted, possibly with no
// values; two names that fold alike land on one entry, and the later insert replaces the earlier.
Keys parseRoot(const QJsonObject& root) {
    Keys keys;
    for (auto key = root.begin(); key != root.end(); ++key) {
        Values values;
        const QJsonObject valueObjects = key.value().toObject();
        for (auto entry = valueObjects.begin(); entry != valueObjects.end(); ++entry)
            if (auto value = parseValue(entry.value().toObject())) values.insert(folded(entry.key()), *value);
        keys.insert(folded(key.key()), values);
    }
    return keys;
}

// The registry as it holds when there is no file: a system monitor found on
// PATH answers both lookups of the system-information program.
Keys defaultKeys() {
    // The search runs once per process: the first monitor found, in array order, stays for every
    // later call even if PATH changes.
    static const QString monitor = [] {
        for (const char* name : systemMonitors) {
            const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (!path.isEmpty()) return path;
        }
        return QString();
    }();
    Keys keys;
    if (monitor.isEmpty()) return keys;
    keys[folded(programKey)].insert(folded(programValue), {REG_SZ, textBytes(monitor)});
    // The folder value is the monitor's directory, e.g. /usr/bin for /usr/bin/x.
    keys[folded(folderKey)].insert(folded(folderValue), {REG_SZ, textBytes(QFileInfo(monitor).absolutePath())});
    return keys;
}

// The keys under root, read afresh from the file at every opening.
Keys loadKeys(RegistryRoot root) {
    const char* name = rootName(root);
    if (!name) return {};
    QFile file(registryFile());
    if (!file.exists()) return defaultKeys();  // the defaults live under the one root there is
    // Only a missing file yields the defaults; an unreadable file, or text that is not a JSON
    // object (whose parse gives an empty object), yields no keys at all.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QJsonObject roots = QJsonDocument::fromJson(file.readAll()).object();
    return parseRoot(roots.value(QString::fromLatin1(name)).toObject());
}

}  // namespace

std::optional<RegistryValue> RegistryKey::value(const QString& name) const {
    const auto found = m_values.constFind(folded(name));
    if (found == m_values.constEnd()) return std::nullopt;
    return *found;
}

std::optional<RegistryKey> openRegistryKey(RegistryRoot root, const QString& keyPath, std::uint32_t access) {
    // The hook runs before the refusal below, so it sees refused requests as well.
    if (const RegistryAccessHook& hook = accessHook()) hook(access);
    // Any of the three write bits refuses the open: KEY_READ | KEY_SET_VALUE is refused,
    // KEY_QUERY_VALUE alone is not.
    if (access & KEY_WRITE_RIGHTS) return std::nullopt;
    // The file is read on every open, so an edit shows at the next open but never in a key already
    // returned.
    const Keys keys = loadKeys(root);
    const auto found = keys.constFind(folded(keyPath));
    if (found == keys.constEnd()) return std::nullopt;
    RegistryKey key;
    key.m_values = *found;
    return key;
}

void setRegistryAccessHook(RegistryAccessHook hook) { accessHook() = std::move(hook); }

void setRegistryFile(const QString& path) { fileOverride() = path; }

QString registryFile() {
    if (!fileOverride().isEmpty()) return fileOverride();
    const QString fromEnvironment = qEnvironmentVariable("KROVEL_REGISTRY");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/registry.json";
}

}  // namespace platform
