#include "bars/accessible_commands.h"

#include "editor/command_state.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace bookwindow {

namespace {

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
            return action ? hintOf(action) : QString();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    [[nodiscard]] QStringList actionNames() const override
    {
        if (!widget()->isEnabled())
            return {};
        if (button()->menu())
            return {showMenuAction(), pressAction()};
        if (button()->isCheckable())
            return {toggleAction(), pressAction()};
        return {pressAction()};
    }

    void doAction(const QString& actionName) override
    {
        QToolButton* b = button();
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

// A command in a menu. Qt's own item runs the command inside the screen reader's call, so a
// command that asks a question (quitting with an unexported book) would keep the reader
// waiting until the question is answered; this one runs it from the event loop, as a click
// does, and describes the item by its stored hint as the toolbar buttons are.
class AccessibleMenuItem : public QAccessibleObject, public QAccessibleActionInterface {
public:
    AccessibleMenuItem(QAction* action, QMenu* menu) : QAccessibleObject(action), m_menu(menu) {}

    [[nodiscard]] QAction* action() const { return static_cast<QAction*>(object()); }

    [[nodiscard]] QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_menu);
    }
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    [[nodiscard]] QAccessible::Role role() const override
    {
        return action()->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    [[nodiscard]] QRect rect() const override
    {
        const QRect inMenu = m_menu->actionGeometry(action());
        return QRect(m_menu->mapToGlobal(inMenu.topLeft()), inMenu.size());
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        const QAction* a = action();
        state.focusable = true;
        state.focused = m_menu->activeAction() == a;
        state.disabled = !a->isEnabled();
        state.invisible = !a->isVisible() || !m_menu->isVisible();
        state.checkable = a->isCheckable();
        state.checked = a->isChecked();
        return state;
    }

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return withoutAccessLetter(action()->text());
        case QAccessible::Description:
            return hintOf(action());
        case QAccessible::Accelerator:
            return action()->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    [[nodiscard]] QStringList actionNames() const override
    {
        if (!action()->isEnabled())
            return {};
        return {pressAction()};
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction() && action()->isEnabled())
            QMetaObject::invokeMethod(action(), &QAction::trigger, Qt::QueuedConnection);
    }

    [[nodiscard]] QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenu> m_menu;
};

} // namespace

QAccessibleInterface* accessibleCommandFactory(const QString& className, QObject* object)
{
    if (!object)
        return nullptr;
    if (className == QLatin1String("QToolButton") && object->isWidgetType())
        return new AccessibleToolButton(static_cast<QToolButton*>(object));
    // The status panel is read as text, named by what it shows.
    if (className == QLatin1String("StatusText") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    // A command in a menu; a submenu's own item stays Qt's, which opens it.
    if (className == QLatin1String("QAction")) {
        auto* action = static_cast<QAction*>(object);
        if (action->menu())
            return nullptr;
        for (QObject* container : action->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(container))
                return new AccessibleMenuItem(action, menu);
        }
    }
    return nullptr;
}

void installAccessibleCommands()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleCommandFactory);
        return true;
    }();
    (void)installed;
}

void announce(QWidget* widget, const QString& text)
{
    widget->setAccessibleName(text);
    QAccessibleEvent alert(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace bookwindow
