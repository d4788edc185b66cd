#include "game/localisation/MobileNotificationManagerIOS.h"
