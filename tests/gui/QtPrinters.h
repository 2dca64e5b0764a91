#pragma once
// Readable Qt values in assertion messages. QString lives in the global namespace, so GoogleTest
// finds this PrintTo there by argument-dependent lookup.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
