// Helpers shared by the framework's own sources; not for the program.
#pragma once

class CCmdTarget;
class QWidget;

// Marks window as one that receives the commands of its buttons.
void MarkCommandWindow(QWidget* window);
// Connects every button of window (not of a command window inside it) that has a control
// number and is not yet connected: a click sends its number to target.
void BindCommandButtons(QWidget* window, CCmdTarget* target);
