#pragma once
// Installs the item table as the source of the item pictures' names and the
// role looks (see resources/item_pictures.h). The answers read the table at
// each use, so it may be loaded or refilled after this call.
void BindItemPictures();
