#pragma once

#include <QString>

#include <optional>

namespace cvlib {

// One control's value in the settings file: key = the control's name in a
// section of its window. Reading gives nothing when the section is absent
// (the control then keeps its design value); storing is silent and only
// tells its caller whether the value reached the file. A control without a
// name keeps nothing.

std::optional<QString> readKeptText(const QString& iniFolder, const QString& section, const QString& key,
                                    const QString& current);
std::optional<bool> readKeptState(const QString& iniFolder, const QString& section, const QString& key,
                                  bool current);

bool storeText(const QString& iniFolder, const QString& section, const QString& key, const QString& text);
bool storeState(const QString& iniFolder, const QString& section, const QString& key, bool state);

} // namespace cvlib
