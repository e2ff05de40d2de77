// The conversion library's routines live beside this file.
