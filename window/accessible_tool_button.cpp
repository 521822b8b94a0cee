/*
 * Answers what screen readers ask about tool buttons and carries out the actions they request.
 * Once the factory is installed, Qt hands it a class name and an object; it builds an interface
 * for a tool button and returns null for the rest. The interface keeps no copy of the button's
 * state: each call reads the live button, so a menu or default action set later needs no update
 * here.
 */
#include "accessible_tool_button.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace bookwindow {

namespace {

// After a removal the loop's ++i steps over the character that moved into place, which is how the
// second of two ampersands survives: "A && &B" becomes "A & &B", then "A & B".
QString withoutAccessLetter(QString text)
{
    // "&&" is a literal ampersand; a lone "&" marks the access letter.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('&'))
            text.remove(i, 1);
    return text;
}

class AccessibleToolButton : public QAccessibleWidget {
public:
    explicit AccessibleToolButton(QToolButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    [[nodiscard]] QToolButton* button() const { return static_cast<QToolButton*>(widget()); }

    [[nodiscard]] QAccessible::Role role() const override
    {
        return button()->menu() ? QAccessible::ButtonMenu : QAccessible::Button;
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QToolButton* b = button();
        state.pressed = b->isDown();
        state.checkable = b->isCheckable();
        state.checked = b->isChecked();
        state.hasPopup = b->menu() != nullptr;
        return state;
    }

    // A name set on the widget wins, then the default action's text; the button's own text counts
    // only without a default action.
    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        const QAction* action = button()->defaultAction();
        switch (t) {
        case QAccessible::Name:
            if (!widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            return withoutAccessLetter(action ? action->text() : button()->text());
        case QAccessible::Description:
            if (!widget()->accessibleDescription().isEmpty())
                return widget()->accessibleDescription();
            return action ? action->property("hint").toString() : QString();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    [[nodiscard]] QStringList actionNames() const override
    {
        if (!widget()->isEnabled())
            return {};
        // The menu is tested first, so a checkable button with a menu is not offered the toggle.
        if (button()->menu())
            return {showMenuAction(), pressAction()};
        if (button()->isCheckable())
            return {toggleAction(), pressAction()};
        return {pressAction()};
    }

    void doAction(const QString& actionName) override
    {
        QToolButton* b = button();
        // Checked again, since the button may have been disabled after actionNames was answered.
        if (!b->isEnabled())
            return;
        if (b->menu() && (actionName == showMenuAction() || actionName == pressAction())) {
            // Later, from the event loop: the menu runs a loop of its own, and the screen
            // reader waits for the answer to its call until that returns.
            QMetaObject::invokeMethod(b, &QToolButton::showMenu, Qt::QueuedConnection);
        } else if (actionName == pressAction() || actionName == toggleAction()) {
            b->click(); // the group rule, the new state, then the command, as a click
        }
    }
};

} // namespace

QAccessibleInterface* accessibleToolButtonFactory(const QString& className, QObject* object)
{
    // Qt also tries the names of base classes, so a subclass of QToolButton arrives under this
    // name too, and the cast below holds for it.
    if (className != QLatin1String("QToolButton") || !object || !object->isWidgetType())
        return nullptr;
    return new AccessibleToolButton(static_cast<QToolButton*>(object));
}

void installAccessibleToolButtons()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleToolButtonFactory);
        return true;
    }();
    (void)installed;
}

} // namespace bookwindow
