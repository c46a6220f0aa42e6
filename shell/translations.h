// The framework's own strings and dialogs in French: Qt's translations of qtbase.
#pragma once

class QCoreApplication;
class QTranslator;

/// Loads "qtbase_fr" from Qt's translations directory and installs it on app; the translator
/// is a child of app. Returns null when the file is missing (the strings stay in English).
QTranslator* InstallFrameworkTranslations(QCoreApplication& app);
