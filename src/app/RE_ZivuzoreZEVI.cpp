// Entry point of the renumbering program: the renumbering window is its first window; its load
// starts the application from the command line (the same connection keys as the sales counter)
// and its "Salir" ends the program.
#include "ArranquePrograma.h"
#include "documents/FrmRenumera.h"

int main(int argc, char** argv) {
    return CorrePrograma(argc, argv, "RE_ZivuzoreZEVI", [] {
        auto* ventana = new FrmRenumera;
        ventana->Form_Load();
        ventana->show();
    });
}
