#pragma once

#include <QLabel>

namespace bookwindow {

// A bar of news above the views, which moves them down rather than covering the text it
// tells of: it takes no key, a screen reader is told it at once, and it goes with the next
// key or click in its own window. A click on the bar itself only closes it.
class Notice : public QLabel {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent);

    void tell(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void close();
};

} // namespace bookwindow
