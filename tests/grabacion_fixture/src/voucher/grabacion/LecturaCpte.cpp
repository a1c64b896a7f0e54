// The reader may read controls.
QString Lee(ui::TextBox* caja) { return caja->Text(); }
