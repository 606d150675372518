std::string shared()
{
    return "shared";
}
