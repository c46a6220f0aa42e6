// The desktop's clipboard, as plain text.
#pragma once

#include <QString>

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    /// The text on the clipboard, empty when it holds none.
    virtual QString Text() const = 0;
    /// Puts `text` on the clipboard in place of whatever it held.
    virtual void SetText(const QString& text) = 0;
};

/// The system clipboard of the running application.
class DesktopClipboard : public Clipboard {
  public:
    QString Text() const override;
    void SetText(const QString& text) override;
};
