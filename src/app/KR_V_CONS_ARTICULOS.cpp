// Entry point of the article query as a program of its own: the query window is the start-up
// window; its load starts the application from the command line (as the sales counter starts)
// and closing it ends the program.
#include "ArranquePrograma.h"
#include "articles/FrmConsArticulos.h"

int main(int argc, char** argv) {
    return CorrePrograma(argc, argv, "KR_V_CONS_ARTICULOS", [] {
        auto* ventana = new FrmConsArticulos;
        ventana->Form_Load();
        ventana->showMaximized();
        ventana->OfreceBorradorGuardado();
    });
}
