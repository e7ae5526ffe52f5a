// Conversions between the core's text lists and Qt's.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace statrix {

// A list of core texts (UTF-8) as a QStringList, in order.
template <typename Texts> QStringList ToQStringList(const Texts& texts) {
    QStringList list;
    for (const std::string& text : texts) list << QString::fromStdString(text);
    return list;
}

} // namespace statrix
