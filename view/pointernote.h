// A short note in a tooltip's dress beside the pointer, which stays until it is hidden: Qt's
// own tooltip goes at the release of the very click that shows it.
#pragma once

#include <QLabel>
#include <QPointer>

class PointerNote : public QObject {
  public:
    /// A note over `owner`; it also goes when the owner's window moves, hides, closes or
    /// loses the focus.
    explicit PointerNote(QWidget* owner);
    ~PointerNote() override;

    /// Shows `text` just below and right of `globalPoint`, in screen pixels.
    void Show(QPoint globalPoint, const QString& text);
    void Hide();
    bool IsShown() const;
    QString Text() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* owner_;
    QPointer<QLabel> label_;
};
