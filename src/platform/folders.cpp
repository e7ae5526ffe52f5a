// Application-data folder, program folder and the millisecond tick.
#include "platform/folders.h"

#include "numeric/tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <chrono>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace statrix {

namespace {

std::string WithTrailingSeparator(const QString& folder) {
    std::string text = QDir::toNativeSeparators(QDir::cleanPath(folder)).toStdString();
    const char separator = QDir::separator().toLatin1();
    if (!text.empty() && text.back() != separator) text += separator;
    return text;
}

// The running executable's path from the system, without Qt: the module file name on Windows,
// /proc/self/exe elsewhere (where Qt's application path comes from too).
QString ExecutablePath() {
#ifdef Q_OS_WIN
    wchar_t buffer[32768];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    if (length == 0 || length >= std::size(buffer)) return {};
    return QString::fromWCharArray(buffer, static_cast<int>(length));
#else
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return QString::fromStdString(path.string());
#endif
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

std::string RecoveryFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty()) return {};
    return WithTrailingSeparator(base);
}

std::string ProgramFolder() {
    if (QCoreApplication::instance() != nullptr)
        return WithTrailingSeparator(QCoreApplication::applicationDirPath());
    const QString executable = ExecutablePath();
    if (executable.isEmpty()) return {};
    return WithTrailingSeparator(QFileInfo(executable).absolutePath());
}

std::vector<std::string> LoadProgramStatisticalTables() {
    return LoadStatisticalTables(std::filesystem::path(ProgramFolder()));
}

std::int64_t MillisecondTick() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace statrix
