#pragma once

#include <functional>

class QObject;
class QWidget;

namespace tulvane {

// Runs action once, right after the first time widget has been painted and
// the frame handed to the screen: for the preparations (a helper process, a
// model, a library) that the window's first picture does not need, so that
// the window appears without waiting for them. Nothing runs once context,
// the owner of what action uses, is gone, nor when the widget never paints.
void runAfterFirstPaint(QWidget &widget, QObject &context, std::function<void()> action);

} // namespace tulvane
