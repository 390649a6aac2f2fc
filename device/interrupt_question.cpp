/*
 * Asks whether a running operation should stop; with the question switched off, the answer is yes
 * without a box.
 */
#include "device/interrupt_question.h"

#include "host/host.h"
#include "host/messages.h"
#include "ui/message_builder.h"

bool ConfirmInterrupt(bool ask) {
    if (!ask) return true;
    MessageBuilder box(BOX_KIND_INTERRUPT_QUESTION, BOX_WARNING, "Interrupt");
    box.AddLine(MInterruptTitle);
    box.AddLine(MInterruptQuestion);
    box.AddButton(MYes);
    box.AddButton(MNo);
    return box.Show() == 0;
}
