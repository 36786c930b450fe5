#include "features/growth/ph_camera.h"

SIVO_PhCamera* vr_PhCamera = nullptr;
std::vector<SIVO_PhCamera::TSideCall> SIVO_PhCamera::Calls;

void SIVO_PhCamera::WriteSideFile(const std::string& FileName, int Mode, double Time) {
  Calls.push_back({FileName, Mode, Time});
  FreeInstance();
}

void SIVO_PhCamera::FreeInstance() {
  SIVO_PhCamera* self = vr_PhCamera;
  vr_PhCamera = nullptr;
  delete self;
}
