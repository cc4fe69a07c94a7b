// Base class of nearly all of the program's dialogs: the three-dimensional look, a thin variant
// of the dialog font, colour rules for explanatory texts, a visible help button, and the
// convention for cancelling an edit dialog with unsaved changes.
#pragma once

#include "platform/framework/dialog.h"

#include <QFont>
#include <QRect>

#include <optional>

class QLabel;
class QPushButton;

class CDialog3d : public CDialog {
    Q_OBJECT
public:
    // Style bits of a static text (SetTextStyle): thin font, dark blue, red. Explanatory texts
    // use SS_DUENN | SS_BLAU.
    static constexpr unsigned SS_DUENN = 0x100;
    static constexpr unsigned SS_BLAU = 0x200;
    static constexpr unsigned SS_ROT = 0x400;
    // Style bit of a kit control that keeps its own colours instead of the window colours.
    static constexpr unsigned KIT_EIGENE_FARBEN = 0x80;

    explicit CDialog3d(unsigned templateId, QWidget* parent = nullptr);
    ~CDialog3d() override;

    // The dialog font with weight 100; none until the dialog is initialised.
    const std::optional<QFont>& ThinFont() const { return m_thinFont; }

    // Marks a static text (or a kit control) with style bits; applied at initialisation, or at
    // once when the dialog is already initialised.
    void SetTextStyle(QWidget* control, unsigned styleBits);
    static unsigned TextStyle(const QWidget* control);

    // Dialog units of this dialog's font in pixels (x, y, width, height), as templates give them.
    QRect DialogUnits(int x, int y, int width, int height) const;

    // Edit dialogs: the OK path (default: data exchange out of the controls, end with IDOK) and
    // what throwing changes away needs (default: nothing).
    virtual void KeepChanges();
    virtual void DiscardChanges();

    // Cancel of an edit dialog: without changes it ends with IDCANCEL at once; with changes it
    // asks IDS_AENDERUNGEN_SPEICHERN with "&Ja" (KeepChanges), "&Nein" (ends with IDCANCEL) and
    // "Abbrechen" (the default: the dialog stays open).
    void CancelEdit(bool changed);

protected:
    // Thin font, three-dimensional controls, the framework's initialisation, centred over the
    // owner, the help button (57669) disabled when the application has no help handler.
    bool OnInitDialog() override;

private:
    void ApplyTextStyle(QWidget* control) const;

    std::optional<QFont> m_thinFont;
};

// A push button of a dialog: its control number (the command it sends) and text; Enter presses
// it only when it is made the default.
QPushButton* DialogKnopf(QWidget* parent, int id, const QString& text);

// Cuts every connection from the dialog's controls to the dialog. A derived dialog calls it in
// its destructor: destroying the window takes the focus from a field, whose signals must no
// longer reach the half-destroyed dialog.
void KontrollsignaleTrennen(QWidget* dialog);

// A display-only value: a right-aligned label in a sunken field.
QLabel* AnzeigeFeld(QWidget* parent, int id);

// Dialog units of a font in pixels, for dialogs not derived from CDialog3d.
QRect DialogUnitsOf(const QFont& font, int x, int y, int width, int height);
