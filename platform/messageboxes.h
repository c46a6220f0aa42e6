// The two kinds of message box the game shows.
#pragma once

class QString;
class QWidget;

class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    /// A finished game: modal over `owner`, a caption with nothing in it, one OK button, no
    /// icon, `text`.
    /// Returns when the player has closed it.
    virtual void ShowGameMessage(QWidget* owner, const QString& text) = 0;
    /// A file that could not be written or read: modal over `owner`, stop icon, captioned with
    /// the application's name ("chess"), one OK button, `text`.
    virtual void ShowFileError(QWidget* owner, const QString& text) = 0;
};

/// Real, modal QMessageBoxes.
class DesktopMessageBoxes : public MessageBoxes {
  public:
    void ShowGameMessage(QWidget* owner, const QString& text) override;
    void ShowFileError(QWidget* owner, const QString& text) override;
};
