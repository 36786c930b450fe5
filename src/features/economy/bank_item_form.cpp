#include "features/economy/bank_item_form.h"

TVQ_BankItemForm* vr_BankItemForm = nullptr;
