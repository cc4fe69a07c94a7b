/*
 * Ties the calculation document, its child window and the input view together in one template
 * under IDR_QEMLOHTYPE.
 */
#include "documents/brutnetv.h"
#include "documents/childwnd.h"
#include "documents/qemlodoc.h"
#include "platform/framework/doctemplate.h"
#include "resources/befehle.h"

std::unique_ptr<CDocTemplate> CQemlohnDoc::CreateDocTemplate() {
    return MakeDocTemplate<CQemlohnDoc, CChildWnd, CBrutNetView>(
        IDR_QEMLOHTYPE, QStringLiteral("\nQemloh\nQEMLOH Document"));
}
