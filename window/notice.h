#pragma once

#include <QLabel>

namespace bookwindow {

// A line of news laid over the top of the views, outside their layout, so the rectangle
// they share stays as it is: it blocks nothing and takes no key, a screen reader is told it
// at once, and it goes with the next key or click anywhere.
class Notice : public QLabel {
    Q_OBJECT
public:
    // Lies over the top of `views`.
    explicit Notice(QWidget* views);

    void tell(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();
};

} // namespace bookwindow
