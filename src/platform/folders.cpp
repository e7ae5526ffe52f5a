// Application-data folder, program folder and the millisecond tick.
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <chrono>

namespace statrix {

namespace {

std::string WithTrailingSeparator(const QString& folder) {
    std::string text = QDir::toNativeSeparators(QDir::cleanPath(folder)).toStdString();
    const char separator = QDir::separator().toLatin1();
    if (!text.empty() && text.back() != separator) text += separator;
    return text;
}

} // namespace

std::string AppDataFolder() {
#ifdef Q_OS_WIN
    // The roaming profile's application data; QStandardPaths would add organisation and
    // application names of its own.
    const QString base = qEnvironmentVariable("APPDATA");
#else
    // GenericConfigLocation follows XDG_CONFIG_HOME and falls back to ~/.config.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
    if (base.isEmpty()) return {};
    return WithTrailingSeparator(base + QStringLiteral("/statrix"));
}

std::string ProgramFolder() {
    if (QCoreApplication::instance() == nullptr) return {};
    return WithTrailingSeparator(QCoreApplication::applicationDirPath());
}

std::int64_t MillisecondTick() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace statrix
