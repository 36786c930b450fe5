#include "windows/social/qe_pure_list_form.h"

int32_t Tqe_PureListForm::JailMapOfSect(uint8_t Sect) {
  switch (Sect) {
    case 10:
      return 2446;
    case 11:
      return 2505;
    case 12:
      return 4103;
    case 13:
      return 1520;
    case 14:
      return 6203;
    case 15:
      return 2206;
    case 16:
      return 4505;
    case 19:
      return 2106;
    case 20:
      return 3504;
    case 21:
      return 10333;
    case 22:
      return 6121;
    case 23:
      return 4306;
    case 24:
      return 3406;
    case 25:
      return 4385;
    case 26:
      return 5202;
    case 27:
      return 6122;
    case 32:
      return 3102;
    case 33:
      return 1206;
    case 35:
      return 3207;
    case 36:
      return 5102;
    case 17:
    case 18:
    case 28:
    case 29:
    case 30:
    case 31:
    case 34:
    case 37:
    case 52:
    case 53:
    case 54:
    case 55:
      return -1;
    default:
      return 0;
  }
}
