/* A library of the right name that lacks all ordinals but the first. */
void PartialConstructor(void) {}
