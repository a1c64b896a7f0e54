// Listed as not moved to the reader yet.
QString Caja(ui::TextBox* caja) { return caja->Text(); }
