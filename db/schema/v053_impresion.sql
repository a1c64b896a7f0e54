-- The kinds of document each contact of an account receives by e-mail: payments and receipts,
-- work orders and purchase orders (1: yes).
ALTER TABLE MA_CONTACTOS ADD MAILPGCB bit NULL DEFAULT (0), MAILOT bit NULL DEFAULT (0), MAILOC bit NULL DEFAULT (0)
